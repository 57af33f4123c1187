/*
 * Holds the descriptions of the manor's 18 rooms and the lines that tell of the three objects
 * lying in them. Each description is an array of lines private to this file, handed to the rest of
 * the program through a text_lines constant of the same name with _text added. The room table in
 * world.cpp stores the addresses of those constants, and its object records store the addresses of
 * the three object lines, so wording can change here without touching either table.
 */
#include "game/texts.h"

namespace {

const char* const entrance[] = {
    "You are standing at a large entranceway. Oil paintings and marble statues",
    "line the walls, each worth more than your car. You feel out of place.",
};
const char* const butlers_hall[] = {
    "You are quickly greeted by the BUTLER, a tall man with shallow eyes, who",
    "looks you over once and lets out a long, tired sigh.",
};
const char* const bay_window_room[] = {
    "You are standing before a large bay window. Below it a small pond glitters",
    "in the grey light, and a family of ducks paddles lazily across it.",
};
// The four sides named here match this room's row in world.cpp, the only row with an exit in each
// direction; closing one of them means rewording this text.
const char* const great_hall[] = {
    "The vastly large area around you stretches off in every direction, its",
    "ceiling lost in shadow. Hallways lead away on all four sides.",
};
const char* const echoing_passage[] = {
    "Every step you take echoes down the narrow stone passage like a gunshot.",
};
const char* const library[] = {
    "You are standing in a vast library. Shelf after shelf of leather bound books,",
    "most of them long out of print, climb the walls up into the dark.",
};
// Has one more entry after its sentences, as do the dining room and the long hallway: these are
// the three rooms where world.cpp places an object. The small table is named again in
// key_lies_here_line, so the two must change together.
const char* const smoking_room[] = {
    "You are standing in the smoking room. A cracked leather chair sits by an ash",
    "tray still holding half a cigar, next to a small table.",
    "",
};
const char* const lavender_room[] = {
    "The faint smell of lavender drifts through this quiet little room. For a",
    "moment the scent almost lets you forget why you came.",
};
const char* const dead_end[] = {
    "You are standing at a dead end. Strange, in a house built with such care.",
    "On a closer look the wall in front of you seems false: the plaster is new.",
};
const char* const kitchen[] = {
    "You enter the Kitchen. Copper pots hang over a stove big enough for an army,",
    "far too large a kitchen for a family of three.",
};
const char* const dining_room[] = {
    "You are standing in the Dining Room.",
    "",
};
const char* const long_hallway[] = {
    "The long hallway greets you with the cold stares of portraits. You don't belong.",
    "",
};
const char* const gallery[] = {
    "The walls are decorated with art pieces centuries old, each under its lamp.",
    "An empty pedestal stands in the corner. Where is the suit of armour?",
};
const char* const living_room[] = {
    "You are standing in a small relaxing area. Soft chairs circle a cold hearth.",
    "It might be the living room; in a house this large it is hard to tell.",
};
const char* const twisting_halls[] = {
    "Small twisting halls turn back on themselves, left, right and left again,",
    "until you are no longer sure which way you came in.",
};
const char* const pantry[] = {
    "A small room filled with what appears to be a pantry, bigger than your office.",
    "SEAN, the Walshes' son, is frowning at a shelf of canned corn.",
};
const char* const reception_room[] = {
    "You are standing in a large room lined with paintings and marble busts of",
    "men long dead. In the middle of it all BEN aka Mr. Walsh sits in his",
    "wheelchair and nods you a greeting.",
};
const char* const sun_room[] = {
    "You enter the warm sun room. Light pours through the glass roof and the air",
    "is thick and humid with the breath of a hundred plants.",
    "You see JILL aka Mrs. Walsh looking out the window.",
};

}  // namespace

// No count is written here and the arrays carry no null end marker, so the number of lines can
// only come from the array's type: 1 for the echoing passage, 3 for the sun room. A line added to
// an array needs no change here.
const text_lines entrance_text = entrance;
const text_lines butlers_hall_text = butlers_hall;
const text_lines bay_window_room_text = bay_window_room;
const text_lines great_hall_text = great_hall;
const text_lines echoing_passage_text = echoing_passage;
const text_lines library_text = library;
const text_lines smoking_room_text = smoking_room;
const text_lines lavender_room_text = lavender_room;
const text_lines dead_end_text = dead_end;
const text_lines kitchen_text = kitchen;
const text_lines dining_room_text = dining_room;
const text_lines long_hallway_text = long_hallway;
const text_lines gallery_text = gallery;
const text_lines living_room_text = living_room;
const text_lines twisting_halls_text = twisting_halls;
const text_lines pantry_text = pantry;
const text_lines reception_room_text = reception_room;
const text_lines sun_room_text = sun_room;

// world.cpp takes the address of these pointers, so they need external linkage, which a const at
// namespace scope has only when an earlier declaration, here from the header, makes it extern.
const char* const map_lies_here_line = "You see a MAP resting on a chair.";
const char* const key_lies_here_line = "You see a new KEY laying on a small table.";
const char* const crowbar_lies_here_line = "You see a old rusted CROWBAR resting against the wall.";

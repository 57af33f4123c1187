/*
 * Supplies what the player reads on examining objects, questioning people, taking things and
 * listing the inventory. The screens are private arrays published as spans; the command tables
 * refer to those spans, and the matching command prints one entry per statement. An array's length
 * therefore decides which statement numbers its screen uses, and it has to end before the next
 * command's check.
 */
#include "game/texts.h"

namespace {

const char* const examine_map[] = {
    "A hand drawn map, something you'd expect a child to draw of buried treasure.",
    "An X in red crayon marks a spot somewhere deep inside the house.",
};
// A single entry, printed at 223 with its pause at 224-225, just ahead of the take check at 227.
const char* const examine_key[] = {
    "A key to a new vault of somekind. The brass is still bright. What is inside?",
};
const char* const examine_crowbar[] = {
    "An old worn out crowbar, rusted at both ends. Army surplus by the stamp on it,",
    "left over from the days of the Cold War.",
};

// The closing capitals are commands the player can type. They need to match the words in the topic
// table exactly, because input is upper-cased, trimmed and then compared whole.
const char* const examine_butler[] = {
    "An older man, content with a career spent in service. His uniform is pressed",
    "so finely it could have stepped out of an old black and white film.",
    "He stands very straight and says nothing unless spoken to.",
    "",
    "TALK TO BUTLER",
    "WHY IS THAT",
};
// Four entries at 273-276 put the pause at 277-278, before the check at 280.
const char* const talk_to_butler[] = {
    "I assume you are here to speak with Mr. and Mrs. Walsh? They are waiting for",
    "you in the East Wing. It has been a horrible day, sir, a horrible day. Thank",
    "you for coming at such short notice. Since the incident this house has been",
    "like the fall of Rome.",
};
const char* const why_is_that[] = {
    "Not trusting banks, the family kept everything they owned in the vault. Last",
    "night they found it empty. Only the Walshes, their son Sean and myself were",
    "in the house that night. You do the math.",
};

// The longest screen here: seven entries at 291-297 and a pause at 298-299, which leaves 300 free
// before the next check at 301.
const char* const examine_sean[] = {
    "He must be in the mid-forties, though he looks older tonight. His hair is",
    "thinning, his eyes are red for want of sleep, and he keeps rubbing his",
    "temples like a man under a great deal of stress.",
    "",
    "TALK TO SEAN",
    "DIVORCE",
    "AFFAIR",
};
const char* const talk_to_sean[] = {
    "You actually arrived. Good. It has been hectic around here since the theft,",
    "phones ringing, my parents shouting at each other. If there is one good",
    "thing about it, at least nobody talks about my parents' divorce anymore.",
    "Funny what a little crime does for a family.",
};
// The answer to "DIVORCE" in the pantry; the same word in the sun room shows jill_divorce.
const char* const sean_divorce[] = {
    "Yes, for some time my parents have talked of leaving each other, ever since",
    "the affair was discovered. Nobody in this house says the word out loud.",
};
const char* const sean_affair[] = {
    "Yes, both my parents are unhappy people. In private they are at each other's",
    "throats, in public they smile. What they really fear is going broke.",
};

// Its hints are the other three commands that work in the reception room for this person, though
// they also work without this screen having been seen.
const char* const examine_ben[] = {
    "He's close the hand of death, slumped in a wheelchair with a fat cigar in his",
    "fingers. He looks like a man who has been waiting for something a long time.",
    "",
    "TALK TO BEN",
    "TROUBLED PAST",
    "DRINKING",
};
const char* const talk_to_ben[] = {
    "I'm glad you came. This is a disgusting crime against my family, detective.",
    "I hope to God you can solve it.",
};
// Three entries at 345-347 with the pause at 348-349; the next check is 351.
const char* const troubled_past[] = {
    "I have had my fair share of run in's. Who hasn't? But if it is a dark past",
    "you want, ask my wife about hers. Mine is an open book next to it. And my",
    "son has been a good boy all his life.",
};
const char* const drinking[] = {
    "I have had my fare share of the drink, I won't lie to you. One night I drove",
    "home with a bottle in me and woke up without the use of my legs.",
    "I haven't touched a drop since.",
};

// Six entries, the blank one included, print at 362-367 and pause at 368-369, ahead of 371.
const char* const examine_jill[] = {
    "She's a bit younger than Bill aka Mr. Walsh, though to your surprise she",
    "does not look any younger than the son.",
    "",
    "TALK TO JILL",
    "DIVORCE",
    "GAMBLING",
};
const char* const talk_to_jill[] = {
    "I assume you are here to solve this case? Good. We need that money back, now.",
    "I will not end my days in the poor house, detective.",
};
const char* const jill_divorce[] = {
    "Just talk, the old man is all I have. He never trusted the banks, and neither",
    "do I. Whatever you have heard, I am not leaving him.",
};
// The last topic screen: 387-389 for the text and 390-391 for the pause, clear of the evidence
// check at 394.
const char* const gambling[] = {
    "We all have our problems. I like a bet on the horses. As a girl I wanted to",
    "ride them, to be a jockey, but that was a long time ago.",
    "Ben said I was not allowed to...",
};

}  // namespace

// The topic table stores the addresses of these spans, not copies, so a changed array reaches its
// command without an edit to the table.
const text_lines examine_map_text = examine_map;
const text_lines examine_key_text = examine_key;
const text_lines examine_crowbar_text = examine_crowbar;
const text_lines examine_butler_text = examine_butler;
const text_lines talk_to_butler_text = talk_to_butler;
const text_lines why_is_that_text = why_is_that;
const text_lines examine_sean_text = examine_sean;
const text_lines talk_to_sean_text = talk_to_sean;
const text_lines sean_divorce_text = sean_divorce;
const text_lines sean_affair_text = sean_affair;
const text_lines examine_ben_text = examine_ben;
const text_lines talk_to_ben_text = talk_to_ben;
const text_lines troubled_past_text = troubled_past;
const text_lines drinking_text = drinking;
const text_lines examine_jill_text = examine_jill;
const text_lines talk_to_jill_text = talk_to_jill;
const text_lines jill_divorce_text = jill_divorce;
const text_lines gambling_text = gambling;

// Printed right after the object's flag is set to 1, so the message appears once per object in a
// game.
const char* const map_taken_line = "You have taken the Map.";
const char* const key_taken_line = "You have taken the Key.";
const char* const crowbar_taken_line = "You have taken the Crowbar.";
// Each inventory line shows only while its object's flag is 1. With nothing carried, the screen
// has just its heading, blank lines and key prompt.
const char* const map_inventory_line = "A hand drawn map...drawn by a child.";
const char* const key_inventory_line = "A key to a lock, somewhere.";
const char* const crowbar_inventory_line = "A crowbar...to open locked doors.";

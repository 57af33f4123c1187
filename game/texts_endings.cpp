/*
 * Holds the pages shown when the game ends, as arrays of lines private to the file that are
 * published through spans. The two overlong lines are named constants, so that the second winning
 * page and the list of wrapping lines refer to the same text.
 */
#include "game/texts.h"

namespace {

const char* const brute_ending[] = {
    "What were you thinking? You bring the crowbar down without a word. It is a",
    "sick, demented and cruel thing you have done, and the case dies with you.",
};

// Speech stands between hyphens, and a speech that spans several entries opens in its first and
// closes in its last. The two empty entries at the end leave blank rows below the text.
const char* const winning_first_page[] = {
    "You walk over to the false wall, crowbar in hand, and take a deep breath.",
    "One mighty swing and the plaster caves in with a crash that shakes the house.",
    "Everyone comes running from every corner of the manor.",
    "",
    "-What is going on here?!- shouts Sean, pushing his way to the front.",
    "",
    "-The vault was broken into, but what was in it never left this house. The",
    "thief hoped all the chaos would make your parents drop dead of worry. So tell",
    "me, Sean: who was it that told you about the divorce and the affair?-",
    "",
    "Sean thinks it over for a long moment, and then his face goes pale.",
    "",
    "-Well, it was the Butler.-",
    "",
    "-That's right,- you say with a grin. -It's the oldest line in my business,",
    "but for once it's the truth: this time, the butler did it.-",
    "",
    "",
};

// The two lines of the second page that are longer than the 80 columns (81
// and 82): they are meant to wrap, each continuing onto the next row.
constexpr const char* paid_handsomely =
    "The family pays you handsomely, in cash and on the spot, just as they'd promised.";
// Breaks off in mid-sentence: the page's next entry, "you go.", completes it, so the two have to
// stay adjacent.
constexpr const char* last_look = "You fold the thick envelope into your coat and take one last look at the manor, as";
// Stores the addresses of the two pointers, not the strings themselves. Both pointers have static
// lifetime, so the addresses stay valid for the whole run.
const char* const* const meant_to_wrap[] = {&paid_handsomely, &last_look};

// Fifteen entries fill seventeen rows, since each of the two long ones takes a second row.
const char* const winning_second_page[] = {
    "-Once the two of them were dead, what would have become of me?- the butler",
    "cries. -Years I waited on them hand and foot, years in the dark of this",
    "house, and for what? I deserved that money more than any of them!-",
    "",
    "The police arrive within the hour and lead the butler away in handcuffs.",
    "The Walshes count every bill back into the vault, and they live out the",
    "rest of their days in peace and in wealth.",
    "",
    paid_handsomely,  // meant to wrap
    last_look,        // meant to wrap
    "you go. Funny, how a little greed can change people.",
    "",
    "Stay Tuned...for another thrilling case of...",
    "",
    "Ormsgrave Episode 12: Corvenmoor",
};

const char* const time_out[] = {
    "You find yourself puzzled at who could've done it. The hours crawl by and no",
    "culprit turns up. The Butler fades into the darkness with the money. Who'd have",
    "thought the Butler did it this time?",
};

}  // namespace

// The extern declarations in texts.h give these constants external linkage; without that header,
// const at namespace scope would keep them local to this file.
const text_lines brute_ending_text = brute_ending;
const text_lines winning_first_page_text = winning_first_page;
const text_lines winning_second_page_text = winning_second_page;
const text_lines time_out_text = time_out;
const std::span<const char* const* const> lines_meant_to_wrap = meant_to_wrap;

// The table rows the code uses. A caller that starts formatting a new row, or formats an
// existing one differently, changes its entry here so that the linter keeps content in step.
#include "Data/ContentNeeds.h"

namespace ContentNeeds {

namespace {

constexpr Notice kNotices[] = {
    {1, "", "", "a role earned through an achievement"},
    {2, "", "", "a skill level earned through an achievement"},
    {3, "", "", "a stage unlocked"},
    {4, "", "", "a player level-up"},
    {5, "d", "d", "new friends (title: friends added; text: diamonds paid)"},
    {6, "", "", "the rating prompt after a won match"},
    {7, "", "", "boards or a result code 0 / 1015 without network"},
    {8, "", "s", "confirm buying a skill level (text: the skill's title)"},
    {9, "", "", "not enough coins (result code 1011)"},
    {10, "", "", "result code 1006"},
    {13, "", "d", "any other result code (text: the code)"},
    {14, "", "D", "coins rewarded (text: the amount)"},
    {15, "", "", "a diamond rewarded"},
    {16, "", "d", "the error notice (text: the result code or HTTP status)"},
    {17, "", "", "not enough diamonds to buy a role"},
    {18, "d", "", "confirm buying a role (title: the diamond price)"},
    {19, "s", "D", "mission paid coins (title: mission id; text: the amount)"},
    {20, "s", "D", "mission paid diamonds (title: mission id; text: the amount)"},
    {21, "s", "", "mission granted a role (title: mission id)"},
    {22, "", "", "a maintenance window is running"},
};

constexpr Message kMessages[] = {
    {1, "", "the player's name before linking"},
    {2, "", "ranking caption: matches won"},
    {3, "", "ranking caption: coins won"},
    {4, "", "friends screen: after the matches played"},
    {5, "", "friends screen: after the matches won"},
    {6, "dd", "matches played and matches won"},
    {7, "d", "skill locked until this player level"},
    {8, "", "suffix of a number shown in ten-thousands"},
    {9, "", "suffix of a number shown in hundred-millions"},
    {10, "", "suffix of a number shown in trillions"},
};

constexpr Sound kSounds[] = {
    {1, true, "home screen music"},
    {2, true, "match music"},
    {3, false, "farm coins collected"},
    {4, false, "button press"},
    {5, false, "skill building tapped"},
    {7, false, "match start animation"},
    {10, false, "right answer after a jump"},
    {11, false, "wrong answer after a jump"},
    {13, false, "match won"},
    {14, false, "match lost"},
    {15, true, "result panel music"},
    {16, false, "arriving on the home screen"},
    {17, false, "player level-up on the result panel"},
    {18, false, "wrong answer without a jump"},
    {19, false, "right answer without a jump"},
};

}  // namespace

std::span<const Notice> Notices() { return kNotices; }
std::span<const Message> Messages() { return kMessages; }
std::span<const Sound> Sounds() { return kSounds; }

}  // namespace ContentNeeds

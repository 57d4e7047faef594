// The names by which scripts and menus know the keys.

#include <span>

#include "core/text.h"
#include "ui/keys.h"

namespace {

// clang-format off
constexpr const char* TAB[] = {"TAB"};
constexpr const char* ENTER[] = {"ENTER"};
constexpr const char* ESCAPE[] = {"ESCAPE"};
constexpr const char* SPACE[] = {"SPACE"};
constexpr const char* SEMICOLON[] = {"SEMICOLON"};
constexpr const char* PAUSE[] = {"PAUSE"};
// The order must follow the enum from K_BACKSPACE on, because a key's number is its place here
// added to the first key. "F1" is entry 8, and 127 + 8 is 135, which is K_F1.
constexpr const char* KEYBOARD[] = {
    "BACKSPACE", "UPARROW", "DOWNARROW", "LEFTARROW", "RIGHTARROW", "ALT", "CTRL", "SHIFT",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "INS", "DEL", "PGDN", "PGUP", "HOME", "END",
};
// These run without a gap from K_MOUSE1: "AUX1" is entry 7 and K_AUX1 is 207, "MWHEELUP" is entry
// 39 and K_MWHEELUP is 239.
constexpr const char* OTHER_DEVICES[] = {
    "MOUSE1", "MOUSE2", "MOUSE3", "JOY1", "JOY2", "JOY3", "JOY4",
    "AUX1", "AUX2", "AUX3", "AUX4", "AUX5", "AUX6", "AUX7", "AUX8",
    "AUX9", "AUX10", "AUX11", "AUX12", "AUX13", "AUX14", "AUX15", "AUX16",
    "AUX17", "AUX18", "AUX19", "AUX20", "AUX21", "AUX22", "AUX23", "AUX24",
    "AUX25", "AUX26", "AUX27", "AUX28", "AUX29", "AUX30", "AUX31", "AUX32",
    "MWHEELUP", "MWHEELDOWN",
};
// clang-format on

// Names for keys whose numbers follow one another.
struct key_run_t {
    int first_key;
    std::span<const char* const> names;
};

constexpr key_run_t NAMED_KEYS[] = {
    {K_TAB, TAB},     {K_ENTER, ENTER},        {K_ESCAPE, ESCAPE},        {K_SPACE, SPACE},
    {';', SEMICOLON}, {K_BACKSPACE, KEYBOARD}, {K_MOUSE1, OTHER_DEVICES}, {K_PAUSE, PAUSE},
};

} // namespace

const char* Key_KeynumToString(int key)
{
    if (key == NO_KEY)
        return "<KEY NOT FOUND>";

    // The semicolon falls in this range too, so its word in the table serves only the lookup by
    // name. Space does not, and gets its word.
    if (key > K_SPACE && key < K_BACKSPACE) {
        // Static storage starts as zeros and only the first byte is written, so the name stays
        // terminated.
        static char name[2];
        name[0] = static_cast<char>(key);
        return name;
    }

    for (const auto& [first_key, names] : NAMED_KEYS)
        if (key >= first_key && key - first_key < std::ssize(names))
            return names[key - first_key];
    return "<UNKNOWN KEYNUM>";
}

int Key_NameToKeynum(const char* name)
{
    if (!name || name[0] == '\0')
        return NO_KEY;
    // A single character is its own number, without folding case: "a" gives 97 and "A" gives 65.
    // The cast keeps bytes above 127 from turning negative and passing for NO_KEY.
    if (name[1] == '\0')
        return static_cast<unsigned char>(name[0]);

    // The reverse of the lookup above: "AUX5" is entry 11 of its run, so it gives 200 + 11 = 211.
    for (const auto& [first_key, names] : NAMED_KEYS)
        for (int i = 0; i < std::ssize(names); i++)
            if (K_strcasecmp(name, names[i]) == 0)
                return first_key + i;
    return NO_KEY;
}

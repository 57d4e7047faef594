// Tints over the whole screen, for liquids, wounds, pick-ups and power-ups. They cost nothing to draw: the frame stays
// as it is, and the palette that shows it is blended toward each tint in turn.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "client/state.h"
#include "client/view.h"
#include "client/view_parts.h"
#include "core/command.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "model/brush.h"
#include "net/player_stats.h"
#include "platform/video.h"

namespace {

constexpr cshift_t WATER_SHIFT = {{130, 80, 50}, 128};
constexpr cshift_t SLIME_SHIFT = {{0, 25, 5}, 150};
constexpr cshift_t LAVA_SHIFT = {{255, 80, 0}, 150};
constexpr cshift_t BONUS_SHIFT = {{215, 186, 69}, 50};

// The first that is held counts.
constexpr struct {
    int item;
    cshift_t shift;
} POWERUP_SHIFTS[] = {
    {ITEM_QUAD, {{0, 0, 255}, 30}},
    {ITEM_SUIT, {{0, 255, 0}, 20}},
    {ITEM_INVISIBILITY, {{100, 100, 100}, 100}},
    {ITEM_INVULNERABILITY, {{255, 255, 0}, 30}},
};

constexpr int MAX_DAMAGE_PERCENT = 150;
constexpr double DAMAGE_FADE_RATE = 150; // percent a second
constexpr double BONUS_FADE_RATE = 100;

constexpr float PINNED_GAMMA = 0.5f; // the game's art is made for it

cshift_t empty_shift = {{130, 80, 50}, 0};

uint8_t gammatable[256];
float applied_gamma;

void BuildGammaTable(double gamma)
{
    for (int i = 0; i < 256; i++)
        gammatable[i] = gamma == 1 ? i : std::clamp(ToInt(255 * std::pow((i + 0.5) / 255.5, gamma) + 0.5), 0, 255);
}

// True when the table has changed.
bool PinGamma()
{
    v_gamma.value = PINNED_GAMMA;
    if (applied_gamma == PINNED_GAMMA)
        return false;
    applied_gamma = PINNED_GAMMA;
    BuildGammaTable(static_cast<double>(PINNED_GAMMA));
    vid.recalc_refdef = true;
    return true;
}

void ChoosePowerupShift()
{
    cshift_t& current = cl.color_shifts[CSHIFT_POWERUP];
    current.percent = 0;
    for (const auto& [item, shift] : POWERUP_SHIFTS) {
        if (cl.items & item) {
            current = shift;
            return;
        }
    }
}

// True when the shifts differ from those of the last call.
bool NoteShifts()
{
    const bool changed = std::memcmp(cl.color_shifts, cl.prev_color_shifts, sizeof cl.color_shifts) != 0;
    std::ranges::copy(cl.color_shifts, cl.prev_color_shifts);
    return changed;
}

void Fade(cshift_t& shift, double rate)
{
    shift.percent = std::max(shift.percent - ToInt(host_frametime * rate), 0);
}

// In 64 bits, since "v_cshift" takes any numbers.
uint8_t Tinted(int64_t value, int channel)
{
    for (const cshift_t& shift : cl.color_shifts)
        value += (shift.dest_color[channel] - value) * shift.percent >> 8;
    return gammatable[std::clamp<int64_t>(value, 0, 255)];
}

} // namespace

void V_InitGamma()
{
    BuildGammaTable(1);
}

void V_SetContentsColor(int contents)
{
    cshift_t& shift = cl.color_shifts[CSHIFT_CONTENTS];
    if (contents == CONTENTS_EMPTY || contents == CONTENTS_SOLID)
        shift = empty_shift;
    else if (contents == CONTENTS_SLIME)
        shift = SLIME_SHIFT;
    else if (contents == CONTENTS_LAVA)
        shift = LAVA_SHIFT;
    else
        shift = WATER_SHIFT;
}

// The more of the blow the armour took, the paler the red.
void V_FlashDamage(int armor, int blood, float severity)
{
    cshift_t& shift = cl.color_shifts[CSHIFT_DAMAGE];
    const int percent = std::min(shift.percent + static_cast<int>(3 * severity), MAX_DAMAGE_PERCENT);
    if (armor > blood)
        shift = {{200, 100, 100}, percent};
    else if (armor > 0)
        shift = {{220, 50, 50}, percent};
    else
        shift = {{255, 0, 0}, percent};
}

void V_BonusFlash_f()
{
    cl.color_shifts[CSHIFT_BONUS] = BONUS_SHIFT;
}

void V_EmptyShift_f()
{
    const auto number = [](int index) { return std::atoi(Cmd_Argv(index)); };
    empty_shift = {{number(1), number(2), number(3)}, number(4)};
}

void V_UpdatePalette()
{
    ChoosePowerupShift();
    const bool shifts_changed = NoteShifts();
    Fade(cl.color_shifts[CSHIFT_DAMAGE], DAMAGE_FADE_RATE);
    Fade(cl.color_shifts[CSHIFT_BONUS], BONUS_FADE_RATE);
    const bool gamma_changed = PinGamma();
    if (!shifts_changed && !gamma_changed)
        return;

    uint8_t palette[PALETTE_BYTES];
    for (int i = 0; i < PALETTE_BYTES; i++)
        palette[i] = Tinted(host_basepal[i], i % 3);
    VID_ShiftPalette(palette);
}

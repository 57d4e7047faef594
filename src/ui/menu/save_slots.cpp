// The load and save pages: twelve slots, "s0" to "s11", each labelled with the comment in its file.

#include <algorithm>
#include <cstdio>

#include "audio/sound.h"
#include "client/state.h"
#include "core/command_buffer.h"
#include "core/files.h"
#include "core/system.h"
#include "core/text.h"
#include "render/draw.h"
#include "server/state.h"
#include "ui/key_codes.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

namespace {

constexpr int SAVE_SLOTS = 12;

char m_filenames[SAVE_SLOTS][40]; // the labels
bool loadable[SAVE_SLOTS];
int load_cursor; // both pages share it

// Whether the file is sound is for "load" to find out: any that opens is offered.
void ReadSlot(int slot)
{
    path_t path;
    const stream_t file(COM_GamePath(path, va("s%i.sav", slot)) ? std::fopen(path.data(), "r") : nullptr);
    loadable[slot] = file != nullptr;

    auto& label = m_filenames[slot];
    CopyText(label, file ? "" : "--- UNUSED SLOT ---");
    if (file && std::fscanf(file.get(), "%*s %39s", label) == 1) // the version, then the comment
        std::ranges::replace(label, '_', ' ');
}

void M_ReadSaveSlots()
{
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        ReadSlot(slot);
}

void DrawSlots(const char* title)
{
    M_DrawTitle(title);
    for (int i = 0; i < SAVE_SLOTS; i++)
        M_DrawHighlightText(16, MENU_FIRST_ROW_Y + i * GLYPH_SIZE, m_filenames[i]);
    M_DrawRowCursor(8, MENU_FIRST_ROW_Y + load_cursor * GLYPH_SIZE);
}

void SlotsKey(int key, void (*choose)())
{
    if (key == K_ESCAPE)
        M_Menu_SinglePlayer_f();
    else if (M_IsChooseKey(key))
        choose();
    else
        M_MoveCursorByAnyArrow(key, load_cursor, SAVE_SLOTS);
}

void LoadChosenSlot()
{
    S_LocalSound(MENU_CHOOSE_SOUND);
    if (!loadable[load_cursor])
        return;
    M_Close();
    SCR_BeginLoadingPlaque();
    Cbuf_AddText(va("load s%i\n", load_cursor));
}

void SaveChosenSlot()
{
    M_Close();
    Cbuf_AddText(va("save s%i\n", load_cursor));
}

} // namespace

void M_Menu_Load_f()
{
    M_OpenPage(MENU_LOAD);
    M_ReadSaveSlots();
}

void M_LoadDraw()
{
    DrawSlots("gfx/p_load.lmp");
}

void M_LoadKey(int key)
{
    SlotsKey(key, LoadChosenSlot);
}

void M_Menu_Save_f()
{
    if (!sv.active || cl.intermission != INTERMISSION_NONE || svs.maxclients != 1)
        return;
    M_OpenPage(MENU_SAVE);
    M_ReadSaveSlots();
}

void M_SaveDraw()
{
    DrawSlots("gfx/p_save.lmp");
}

void M_SaveKey(int key)
{
    SlotsKey(key, SaveChosenSlot);
}

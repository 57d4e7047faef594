/* Lays all of the engine's variables side by side, so that snapshot.cpp can copy them. */
SECTIONS {
    .engine_state : ALIGN(64) {
        engine_state_begin = .;
        *libkelvo_*.a:*(.data .data.* .bss .bss.*)
        . = ALIGN(64);
        engine_state_end = .;
    }
} INSERT AFTER .data;

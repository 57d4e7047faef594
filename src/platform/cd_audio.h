// The CD-audio driver. This platform has no drive, so every operation does nothing.

#pragma once

// Returns 0 for success.
inline int CDAudio_Init()
{
    return 0;
}

inline void CDAudio_Play(int /*track*/, bool /*looping*/) {}
inline void CDAudio_Pause() {}
inline void CDAudio_Resume() {}
inline void CDAudio_Update() {}
inline void CDAudio_Shutdown() {}

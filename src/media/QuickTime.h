// The program's binding to the picture and movie engine: start-up and shut-down, and the table of
// active movie controllers that see window messages.
#pragma once

#include <cstdint>

namespace movie {
class Controller;
}

namespace media {

// 0 on success, 1 when the engine cannot be found, 2 when it is damaged.
int32_t LoadQuickTime();
void ReleaseQuickTime();

// The start-up step: loads and enters the engine. 0 on success, else the error box to show (3000-3005).
int32_t StartMovieSystem();
void StopMovieSystem();

// Ten entries; a controller already in the table is not entered twice, and none beyond ten.
bool ActivateController(movie::Controller* controller);
void DeactivateController(movie::Controller* controller);
bool IsControllerActive(const movie::Controller* controller);
void ClearActiveControllers();
// The shared 16-bit volume, mapped to 0-255 for every active controller.
void SetMovieVolume(uint16_t volume);
uint8_t MapMovieVolume(uint16_t volume);

}  // namespace media

#pragma once
// The device's clock and zone as "--clock" and the script's "clock" line give them:
// "2024-03-15T23:30:00+02:00" (or "...Z" for UTC).
#include <cstdint>
#include <string>
#include <string_view>

namespace vantile {

struct DeviceClock {
    int64_t unixMicros = 0;  // the instant, UTC
    int offsetSeconds = 0;   // the zone's offset east of UTC
};

// False with the reason when the text is not such a moment.
bool ParseDeviceClock(std::string_view text, DeviceClock& out, std::string& why);
// The platform's clock and zone start at that moment and run on from there.
void SetDeviceClock(const DeviceClock& clock);

}  // namespace vantile

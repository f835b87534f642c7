#include "daily/Daily.h"

namespace vantile {

void RegisterDailyContent() {}

}  // namespace vantile

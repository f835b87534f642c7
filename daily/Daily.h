#pragma once
// The daily challenge: the month calendar, its win panel and the year view, registered with the
// other content at start-up.
namespace vantile {

void RegisterDailyContent();

}  // namespace vantile

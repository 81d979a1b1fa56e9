#pragma once
// The packed MS-DOS date and time the container stores for each file (local time):
// bits 31-25 year - 1980, 24-21 month, 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2.

#include <QDateTime>
#include <cstdint>

namespace data_dos {

// Local time of the Unix instant, packed; clamped to the range the form can hold.
int32_t DeUnix(int64_t segundosUnix);
int32_t DeDataHora(const QDateTime &dataHora);
// The instant of a packed value read as local time; invalid when the fields are not a date.
QDateTime ParaDataHora(int32_t dataDos);

} // namespace data_dos

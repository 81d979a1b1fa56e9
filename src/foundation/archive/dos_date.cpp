/*
 * Converts between QDateTime and the packed DOS time, always in local time. DeDataHora clamps
 * anything invalid or before 1980 to the first moment of 1980 and anything after 2107 to the last
 * value the form holds; DeUnix goes through it. ParaDataHora unpacks the fields and gives an
 * invalid QDateTime when they are not a real date and time.
 */
#include "foundation/archive/dos_date.h"

namespace data_dos {

int32_t DeDataHora(const QDateTime &dataHora)
{
    const QDateTime local = dataHora.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (!d.isValid() || d.year() < 1980)
        return int32_t((1 << 21) | (1 << 16)); // 01/01/1980 00:00:00
    if (d.year() > 2107)
        return int32_t(uint32_t(127) << 25 | 12 << 21 | 31 << 16 | 23 << 11 | 59 << 5 | 29);
    // Seconds are halved, so 10:30:45 stores 22 and reads back as 10:30:44.
    const uint32_t v = uint32_t(d.year() - 1980) << 25 | uint32_t(d.month()) << 21 | uint32_t(d.day()) << 16
                       | uint32_t(t.hour()) << 11 | uint32_t(t.minute()) << 5 | uint32_t(t.second() / 2);
    return static_cast<int32_t>(v);
}

int32_t DeUnix(int64_t segundosUnix) { return DeDataHora(QDateTime::fromSecsSinceEpoch(segundosUnix)); }

QDateTime ParaDataHora(int32_t dataDos)
{
    const uint32_t v = static_cast<uint32_t>(dataDos);
    const QDate d(int(v >> 25) + 1980, int(v >> 21 & 0xF), int(v >> 16 & 0x1F));
    // Seconds fields 30 and 31 give 60 and 62, which fail the time check.
    const int hora = int(v >> 11 & 0x1F), minuto = int(v >> 5 & 0x3F), segundo = int(v & 0x1F) * 2;
    if (!d.isValid() || !QTime::isValid(hora, minuto, segundo))
        return {};
    return QDateTime(d, QTime(hora, minuto, segundo), Qt::LocalTime);
}

} // namespace data_dos

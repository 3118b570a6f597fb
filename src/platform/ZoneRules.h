#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <unicode/uversion.h>

#include <memory>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace zarn::zoneRules {

// ICU carries zone rules of its own release, often years older than the system's tzdata: a zone
// whose rules changed since then would read one time from Qt and another from an ICU formatter or
// calendar. Every ICU zone of the application comes from here instead, built from what Qt reads
// in the system's zone data, so that every time text, calendar day and offset agrees with `date`.

// The zone with the system's rules: its offsets and every change of them from 1970 to 2100, those
// its rule makes after the zone data's listed years included (the last offset holds after 2100,
// the first before 1970). An invalid zone gives the system's zone. Built once
// per identifier for the process, then copied; safe on any thread.
std::unique_ptr<icu::TimeZone> icuZone(const QTimeZone& zone);

// A zone fixed at the offset `zone` has at `instant` (the system's zone for an invalid one): all
// a formatter needs to write that instant's wall time, and cheap to make.
std::unique_ptr<icu::TimeZone> icuZoneAt(const QTimeZone& zone, const QDateTime& instant);

} // namespace zarn::zoneRules

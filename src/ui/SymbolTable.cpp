/*
 * Maps symbol names to glyphs of an icon font, with hand-drawn paths for two names the font serves
 * badly. Names are looked up in a sorted constant table by bisection, and glyph turns the code
 * point found into a one-character string for QML. An unknown name gives an empty string and one
 * warning, remembered in m_reported. drawing is a separate lookup that glyph does not consult, so
 * a caller that wants the drawn shape has to ask for it itself. C++ and QML share the single
 * object behind instance().
 */
#include "ui/SymbolTable.h"

#include "platform/Logging.h"

#include <QQmlEngine>

#include <algorithm>
#include <cstring>

namespace zarn {

namespace {

// Sorted by name (byte order), so lookups can bisect. Where the font has no exact match the glyph
// is the nearest in meaning (the weather names, the panel positions).
constexpr SymbolEntry kSymbols[] = {
    {"app.dashed", "crop_free", 0xe3c2},
    {"archivebox", "archive", 0xe149},
    {"arrow.2.squarepath", "repeat", 0xe040},
    {"arrow.clockwise", "refresh", 0xe5d5},
    {"arrow.clockwise.circle", "autorenew", 0xe863},
    {"arrow.down.circle", "expand_circle_down", 0xe7cd},
    {"arrow.down.circle.fill", "expand_circle_down", 0xe7cd},
    {"arrow.down.doc", "file_download", 0xe2c4},
    {"arrow.down.to.line", "vertical_align_bottom", 0xe258},
    {"arrow.left.arrow.right", "swap_horiz", 0xe8d4},
    {"arrow.right", "arrow_forward", 0xe5c8},
    {"arrow.right.circle", "arrow_circle_right", 0xeaaa},
    {"arrow.triangle.2.circlepath", "sync", 0xe627},
    {"arrow.triangle.branch", "call_split", 0xe0b6},
    {"arrow.triangle.merge", "merge", 0xeb98},
    {"arrow.triangle.pull", "compare_arrows", 0xe915},
    {"arrow.up", "arrow_upward", 0xe5d8},
    {"arrow.up.circle", "arrow_circle_up", 0xf182},
    {"arrow.up.forward", "north_east", 0xf1e1},
    {"arrow.up.forward.app", "open_in_new", 0xe89e},
    {"arrow.up.left.and.arrow.down.right", "open_in_full", 0xf1ce},
    {"arrow.up.right", "north_east", 0xf1e1},
    {"arrow.up.to.line", "vertical_align_top", 0xe25a},
    {"arrow.uturn.backward", "undo", 0xe166},
    {"at", "alternate_email", 0xe0e6},
    {"backward.end.fill", "skip_previous", 0xe045},
    {"backward.fill", "fast_rewind", 0xe020},
    {"battery.0percent", "battery_0_bar", 0xebdc},
    {"battery.100percent", "battery_full", 0xe1a4},
    {"battery.100percent.bolt", "battery_charging_full", 0xe1a3},
    {"battery.25percent", "battery_2_bar", 0xebe0},
    {"battery.50percent", "battery_4_bar", 0xebe2},
    {"battery.75percent", "battery_5_bar", 0xebd4},
    {"bell", "notifications_none", 0xe7f5},
    {"bell.slash", "notifications_off", 0xe7f6},
    {"book.closed", "book", 0xe865},
    {"bubble.left.and.bubble.right", "forum", 0xe0bf},
    {"bubble.left.and.bubble.right.fill", "forum", 0xe0bf},
    {"building.2", "location_city", 0xe7f1},
    {"calendar", "calendar_today", 0xe935},
    {"calendar.badge.clock", "edit_calendar", 0xe742},
    {"calendar.badge.exclamationmark", "event_busy", 0xe615},
    {"calendar.badge.plus", "edit_calendar", 0xe742},
    {"camera.viewfinder", "center_focus_strong", 0xe3b4},
    {"capslock.fill", "keyboard_capslock", 0xe318},
    {"character.book.closed", "translate", 0xe8e2},
    {"checklist", "checklist", 0xe6b1},
    {"checklist.checked", "checklist_rtl", 0xe6b3},
    {"checkmark", "check", 0xe5ca},
    {"checkmark.circle", "check_circle_outline", 0xe92d},
    {"checkmark.circle.fill", "check_circle", 0xe86c},
    {"checkmark.seal", "verified", 0xef76},
    {"checkmark.shield", "verified_user", 0xe8e8},
    {"chevron.down", "expand_more", 0xe5cf},
    {"chevron.left", "chevron_left", 0xe5cb},
    {"chevron.left.forwardslash.chevron.right", "code", 0xe86f},
    {"chevron.right", "chevron_right", 0xe5cc},
    {"circle.dotted", "radio_button_unchecked", 0xe836},
    {"circle.lefthalf.filled", "contrast", 0xeb37},
    {"clock", "schedule", 0xe8b5},
    {"clock.arrow.circlepath", "history", 0xe889},
    {"cloud", "cloud_queue", 0xe2c2},
    {"cloud.bolt.rain.fill", "thunderstorm", 0xebdb},
    {"cloud.drizzle.fill", "grain", 0xe3ea},
    {"cloud.fill", "cloud", 0xe2bd},
    {"cloud.fog.fill", "foggy", 0xe818},
    {"cloud.heavyrain.fill", "water_drop", 0xe798},
    {"cloud.moon.fill", "nights_stay", 0xea46},
    {"cloud.moon.rain.fill", "nights_stay", 0xea46},
    {"cloud.rain.fill", "umbrella", 0xf1ad},
    {"cloud.sleet.fill", "cloudy_snowing", 0xe810},
    {"cloud.snow.fill", "ac_unit", 0xeb3b},
    {"cloud.sun", "filter_drama", 0xe3dd},
    {"cloud.sun.fill", "filter_drama", 0xe3dd},
    {"cloud.sun.rain.fill", "umbrella", 0xf1ad},
    {"cpu", "memory", 0xe322},
    {"cup.and.saucer.fill", "local_cafe", 0xe541},
    {"cursorarrow", "near_me", 0xe569},
    {"doc", "description", 0xe873},
    {"doc.on.clipboard", "content_paste", 0xe14f},
    {"doc.on.doc", "content_copy", 0xe14d},
    {"ellipsis", "more_horiz", 0xe5d3},
    {"envelope", "mail_outline", 0xe0e1},
    {"envelope.fill", "email", 0xe0be},
    {"exclamationmark.bubble", "feedback", 0xe87f},
    {"exclamationmark.circle", "error_outline", 0xe001},
    {"exclamationmark.icloud", "cloud_off", 0xe2c1},
    {"exclamationmark.triangle", "warning_amber", 0xf083},
    {"exclamationmark.triangle.fill", "warning", 0xe002},
    {"eye", "visibility", 0xe8f4},
    {"eye.slash", "visibility_off", 0xe8f5},
    {"eyedropper", "colorize", 0xe3b8},
    {"eyeglasses", "remove_red_eye", 0xe417},
    {"faceid", "face", 0xe87c},
    {"fan", "toys", 0xe332},
    {"forward.end.fill", "skip_next", 0xe044},
    {"forward.fill", "fast_forward", 0xe01f},
    {"gear", "settings", 0xe8b8},
    {"gearshape", "settings", 0xe8b8},
    {"globe", "language", 0xe894},
    {"globe.europe.africa", "public", 0xe80b},
    {"hand.raised", "pan_tool", 0xe925},
    {"hare", "speed", 0xe9e4},
    {"hourglass", "hourglass_empty", 0xe88b},
    {"info.circle", "info_outline", 0xe88f},
    {"info.circle.fill", "info", 0xe88e},
    {"internaldrive", "storage", 0xe1db},
    {"key", "vpn_key", 0xe0da},
    {"key.slash", "vpn_key_off", 0xeb7a},
    {"keyboard", "keyboard", 0xe312},
    {"leaf.fill", "eco", 0xea35},
    {"light.beacon.max", "highlight", 0xe25f},
    {"light.beacon.max.fill", "flashlight_on", 0xf00b},
    {"link", "link", 0xe157},
    {"list.bullet", "format_list_bulleted", 0xe241},
    {"location.fill", "near_me", 0xe569},
    {"lock", "lock_outline", 0xe899},
    {"lock.fill", "lock", 0xe897},
    {"lock.open", "lock_open", 0xe898},
    {"macwindow", "web_asset", 0xe069},
    {"magnifyingglass", "search", 0xe8b6},
    {"menubar.arrow.up.rectangle", "web", 0xe051},
    {"message", "chat_bubble_outline", 0xe0cb},
    {"message.fill", "chat_bubble", 0xe0ca},
    {"minus", "remove", 0xe15b},
    {"moon.fill", "dark_mode", 0xe51c},
    {"moon.stars.fill", "bedtime", 0xef44},
    {"music.note", "music_note", 0xe405},
    {"note", "note", 0xe06f},
    {"note.text", "sticky_note_2", 0xf1fc},
    {"note.text.badge.plus", "note_add", 0xe89c},
    {"paperplane", "send", 0xe163},
    {"pause.fill", "pause", 0xe034},
    {"pencil", "edit", 0xe3c9},
    {"person.2.fill", "people", 0xe7fb},
    {"person.badge.plus", "person_add", 0xe7fe},
    {"person.crop.circle", "account_circle", 0xe853},
    {"person.crop.circle.badge.checkmark", "how_to_reg", 0xe174},
    {"person.crop.circle.badge.plus", "person_add_alt", 0xea4d},
    {"person.crop.circle.badge.questionmark", "contact_support", 0xe94c},
    {"person.crop.circle.dashed", "person_outline", 0xe7ff},
    {"phone.bubble.left.fill", "phone_in_talk", 0xe61d},
    {"phone.fill", "phone", 0xe0cd},
    {"pin", "push_pin", 0xf10d},
    {"pin.fill", "push_pin", 0xf10d},
    {"play.fill", "play_arrow", 0xe037},
    {"plus", "add", 0xe145},
    {"plus.circle", "add_circle_outline", 0xe148},
    {"plus.square", "add_box", 0xe146},
    {"power", "power_settings_new", 0xe8ac},
    {"power.circle", "power_settings_new", 0xe8ac},
    {"questionmark", "question_mark", 0xeb8b},
    {"questionmark.app.dashed", "help_center", 0xf1c0},
    {"questionmark.bubble", "live_help", 0xe0c6},
    {"questionmark.circle", "help_outline", 0xe8fd},
    {"rectangle.bottomthird.inset.filled", "call_to_action", 0xe06c},
    {"rectangle.leadingthird.inset.filled", "vertical_split", 0xe949},
    {"rectangle.portrait.and.arrow.right", "logout", 0xe9ba},
    {"rectangle.topthird.inset.filled", "web", 0xe051},
    {"rectangle.trailingthird.inset.filled", "vertical_split", 0xe949},
    {"return", "keyboard_return", 0xe31b},
    {"safari", "explore", 0xe87a},
    {"smallcircle.filled.circle", "radio_button_checked", 0xe837},
    {"snowflake", "ac_unit", 0xeb3b},
    {"sparkles", "auto_awesome", 0xe65f},
    {"sparkles.rectangle.stack", "auto_awesome_motion", 0xe661},
    {"speaker.slash", "volume_off", 0xe04f},
    {"speaker.slash.fill", "volume_off", 0xe04f},
    {"speaker.wave.2", "volume_up", 0xe050},
    {"speaker.wave.2.fill", "volume_up", 0xe050},
    {"square.2.layers.3d", "layers", 0xe53b},
    {"square.and.pencil", "edit_note", 0xe745},
    {"square.grid.2x2", "grid_view", 0xe9b0},
    {"star", "star_border", 0xe83a},
    {"star.fill", "star", 0xe838},
    {"stop.fill", "stop", 0xe047},
    {"sun.max.fill", "wb_sunny", 0xe430},
    {"switch.2", "toggle_on", 0xe9f6},
    {"tablecells", "table_chart", 0xe265},
    {"tag", "local_offer", 0xe54e},
    {"target", "track_changes", 0xe8e1},
    {"text.alignleft", "format_align_left", 0xe236},
    {"text.bubble", "textsms", 0xe0d8},
    {"thermometer.medium", "thermostat", 0xf076},
    {"timer", "timer", 0xe425},
    {"trash", "delete_outline", 0xe92e},
    {"trash.fill", "delete", 0xe872},
    {"tray", "inbox", 0xe156},
    {"tray.full", "all_inbox", 0xe97f},
    {"tuningfork", "call_split", 0xe0b6},
    {"video", "videocam", 0xe04b},
    {"video.fill", "videocam", 0xe04b},
    {"wand.and.rays", "auto_fix_high", 0xe663},
    {"waveform", "graphic_eq", 0xe1b8},
    {"wifi", "wifi", 0xe63e},
    {"wifi.slash", "wifi_off", 0xe648},
    {"xmark", "close", 0xe5cd},
    {"xmark.circle", "highlight_off", 0xe888},
    {"xmark.circle.fill", "cancel", 0xe5c9},
};

// The font has no glasses (its "eyeglasses" stand-in is an eye) and no pointer arrow (a navigation
// arrow stood in): these are drawn.
struct SymbolDrawing {
    // Compared as a whole with the UTF-8 form of the requested name; prefixes do not match.
    const char* name;
    // SVG path data, passed on as text. The eyeglasses use arc (a) and quadratic (Q) commands,
    // which svgpath::makePath skips, so this data needs a renderer that supports them.
    const char* path;
    // Handed to QML unchanged next to the path: 0 for the pointer, a single closed outline, and
    // 1.8 for the eyeglasses, whose path also holds open lines.
    double stroke;
};
// Scanned from the start, so unlike kSymbols the order here is free. Both names also have an entry
// in kSymbols, so glyph still returns a font glyph for them ("cursorarrow" gives 0xe569); adding a
// drawing here does not change what glyph answers.
constexpr SymbolDrawing kDrawings[] = {
    {"cursorarrow", "M5.5 2.5 L5.5 19.6 L9.6 15.8 L12.4 22 L15.3 20.7 L12.5 14.6 L18.2 14.6 Z", 0},
    {"eyeglasses",
     "M2.6 13.6 a3.7 3.7 0 1 0 7.4 0 a3.7 3.7 0 1 0 -7.4 0 M14 13.6 a3.7 3.7 0 1 0 7.4 0 a3.7 3.7 0 1 0 -7.4 0 "
     "M10 12.9 Q12 11.2 14 12.9 M2.7 12.4 L1.3 8.4 M21.3 12.4 L22.7 8.4",
     1.8},
};

} // namespace

// Returns a map with "path" and "stroke", or an empty map when the name has no drawing. An empty
// map says nothing about whether the name is known: "gear" has none here but does have a glyph. No
// warning is logged on a miss, since that is the usual case.
QVariantMap SymbolTable::drawing(const QString& name)
{
    const QByteArray key = name.toUtf8();
    for (const SymbolDrawing& d : kDrawings) {
        if (key == d.name)
            return {{QStringLiteral("path"), QString::fromLatin1(d.path)}, {QStringLiteral("stroke"), d.stroke}};
    }
    return {};
}

// The span views the constant table itself, so it stays valid for the whole run and copies
// nothing. Entries come in name order. Code points are not unique ("pin" and "pin.fill" are both
// 0xf10d), so they cannot serve as keys.
std::span<const SymbolEntry> SymbolTable::entries() { return kSymbols; }

// The result points into the constant table: callers must not free it, and it stays valid for the
// whole run. Null means the name is unknown, which is also the answer for an empty name.
const SymbolEntry* SymbolTable::find(const QString& name)
{
    const QByteArray key = name.toUtf8();
    const auto* end = std::end(kSymbols);
    // Bisection relies on the table being in strcmp order, which compares bytes and not numeric
    // values: "battery.100percent" stands before "battery.25percent" because '1' is below '2', and
    // a name stands before its own extensions, as "bell" before "bell.slash". An entry added out
    // of order can be missed, or hide others, and glyph would then report a listed name as
    // unknown.
    const auto* it = std::lower_bound(std::begin(kSymbols), end, key,
                                      [](const SymbolEntry& e, const QByteArray& k) { return std::strcmp(e.name, k.constData()) < 0; });
    // lower_bound gives the first entry not below the key, which need not be equal: "gears" lands
    // on "gearshape" and must give null. A name after the last entry, such as "zzz", gives end, so
    // that test has to come before the entry is read.
    return it != end && key == it->name ? it : nullptr;
}

SymbolTable& SymbolTable::instance()
{
    // Created on first use and never deleted, so it outlives any engine or static object that
    // still refers to it while the process shuts down.
    static auto* table = new SymbolTable;
    return *table;
}

SymbolTable* SymbolTable::create(QQmlEngine*, QJSEngine*)
{
    // The engine gets the same object that C++ uses. Without C++ ownership it could delete the
    // table, and the static pointer in instance() would be left dangling. Setting the ownership
    // again on a later call changes nothing.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

// The string is only meaningful when drawn in the icon font: the table's code points lie in
// Unicode's private use area, where other fonts have no agreed glyph. "plus", for example, gives
// the single character U+E145.
QString SymbolTable::glyph(const QString& name)
{
    if (const SymbolEntry* entry = find(name)) {
        // A local char32_t gives fromUcs4 the address of exactly one code point; the explicit
        // length of 1 matters because no terminating zero follows it.
        const char32_t cp = entry->codepoint;
        return QString::fromUcs4(&cp, 1);
    }
    // QML may evaluate a binding many times, so each unknown name is logged only the first time.
    // The set grows by one entry for each different unknown name and is not cleared here.
    if (!m_reported.contains(name)) {
        m_reported.insert(name);
        qCWarning(lcUi) << "unknown symbol name" << name << "drawn as a placeholder";
    }
    // Callers recognise an unknown name by this empty string; no placeholder glyph is chosen here.
    return {};
}

} // namespace zarn

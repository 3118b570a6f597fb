#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <expected>

// Two other readers and writers of property lists, as oracles for ours: the Python standard
// library's plistlib (/usr/bin/python3) and libplist's plistutil.
namespace zarn::test::plistOracles {

enum class Form { Binary, Xml };

// plistlib reads bytes and writes them back in the given form.
std::expected<QByteArray, QString> pythonRewrite(const QByteArray& bytes, Form form);
// plistlib reads bytes and describes what it found as JSON: dictionaries, arrays, strings and
// Booleans as themselves, integers as {"int": n}, reals as {"real": x} (as doubles), dates as
// {"date": seconds since 2001}, data as {"data": base64}.
std::expected<QJsonValue, QString> pythonDescribe(const QByteArray& bytes);
// plistutil turns a binary property list into XML and an XML one into binary.
std::expected<QByteArray, QString> plistutilToggle(const QByteArray& bytes);

// The ways another writer gives back a binary property list of ours: plistlib in binary or in
// XML, plistutil in XML, and plistutil in binary from its own XML.
enum class Route { PlistlibBinary, PlistlibXml, PlistutilXml, PlistutilBinary };
inline constexpr Route kRoutes[] = {Route::PlistlibBinary, Route::PlistlibXml, Route::PlistutilXml,
                                    Route::PlistutilBinary};
const char* routeName(Route route);
bool isBinary(Route route);
std::expected<QByteArray, QString> rewrite(const QByteArray& ours, Route route);

} // namespace zarn::test::plistOracles

#pragma once

#include <QByteArray>
#include <QString>

#include <expected>
#include <variant>
#include <vector>

// Property lists, the file format of other desktops' settings and of the face lock's profiles: a
// reader of the binary ("bplist00") and XML forms and a writer of the binary form.
namespace zarn::plist {

struct Value;
struct Entry;
using Array = std::vector<Value>;
// Entries in the order they were read or are to be written; keys are case-sensitive.
using Dictionary = std::vector<Entry>;

// A moment as property lists store it: seconds since 1 January 2001 00:00:00 UTC.
struct Date {
    double sinceReference = 0;
    bool operator==(const Date&) const = default;
};

// One value. A `float` is written as a 4-byte real and a `double` as an 8-byte one; reading gives
// `float` for a 4-byte real and `double` for an 8-byte or XML one.
struct Value {
    using Storage = std::variant<bool, qint64, float, double, Date, QString, QByteArray, Array, Dictionary>;
    Storage data;

    // Defined below, once Entry is complete: clang instantiates the storage's constructor and
    // destructor where these are defined.
    Value();
    template <typename T>
        requires std::is_constructible_v<Storage, T&&>
    Value(T&& value) : data(std::forward<T>(value)) {}
    Value(int value);
    Value(const char*) = delete; // keys and strings are QStrings, so no text is taken for a bool

    template <typename T>
    const T* as() const { return std::get_if<T>(&data); }
    // The number of a real or an integer; none for anything else.
    std::optional<double> number() const;
    // The value under key of a dictionary; null when this is no dictionary or has no such key.
    const Value* find(QStringView key) const;

    bool operator==(const Value&) const;
};

struct Entry {
    QString key;
    Value value;
    bool operator==(const Entry&) const = default;
};

inline Value::Value() : data(false) {}
inline Value::Value(int value) : data(qint64(value)) {}

// Reads a binary or XML property list. Damaged or crafted input (offsets or references out of
// range, reference cycles, absurd counts, nesting deeper than 512) gives an error, never a crash
// or a hang.
std::expected<Value, QString> read(const QByteArray& bytes);

// Writes the binary form. Equal strings (dictionary keys above all) are stored once.
QByteArray writeBinary(const Value& root);

} // namespace zarn::plist

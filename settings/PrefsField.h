#pragma once

#include "settings/Preferences.h"

#include <QString>
#include <optional>
#include <span>
#include <variant>

static_assert(sizeof(int) == 4, "an Int32 field is held in an int");

// One field of the preferences file: a setting, named as in docs/preferences-format.md and read
// from and into its member of Preferences, or a fixed Int32 of the header, written as its value
// and skipped when read. The member's type gives the encoding: int is Int32, double is Double,
// bool is Boolean, QString is String. A file that ends before a setting leaves its value in
// Preferences::defaults().
class PrefsField
{
public:
    enum class Type { Int32, Double, Boolean, String };
    // The alternatives follow Type's order.
    using Value = std::variant<int, double, bool, QString>;
    using Member = std::variant<int Preferences::*, double Preferences::*, bool Preferences::*,
                                QString Preferences::*>;

    constexpr PrefsField(const char* name, Member member) : m_name(name), m_member(member) {}
    static constexpr PrefsField constant(const char* name, int value)
    {
        return PrefsField(name, value);
    }

    // Every field in file order: the table the encoder and decoder walk. A new setting is one
    // row appended at its end (in PrefsField.cpp).
    static std::span<const PrefsField> fileOrder();

    const char* name() const { return m_name; }
    Type type() const { return static_cast<Type>(m_member.index()); }
    bool isConstant() const { return m_constant.has_value(); }

    // The value written: the setting's value in prefs, or the constant.
    Value valueIn(const Preferences& prefs) const;
    // Stores a value read, of this field's type, into prefs; a constant stores nothing.
    void store(Preferences& prefs, const Value& value) const;

private:
    constexpr PrefsField(const char* name, int constant)
        : m_name(name), m_member(static_cast<int Preferences::*>(nullptr)), m_constant(constant)
    {
    }

    const char* m_name;
    Member m_member;
    std::optional<int> m_constant;
};

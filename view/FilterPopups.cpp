#include "FilterPopups.h"

#include <QSet>

#include "view/CodeMatch.h"
#include "view/FilterPopup.h"
#include "view/ListSelection.h"

#include <QComboBox>
#include <optional>

namespace {

QComboBox* makePopup(const char* name)
{
    auto* popup = new FilterPopup;
    popup->setObjectName(QString::fromLatin1(name));
    return popup;
}

void fill(QComboBox* popup, const QString& caption, const CodeTable& table, QStringList& codes,
          QStringList& names, const QStringList& shown = {})
{
    codes = table.codes;
    names = table.names;
    popup->clear();
    popup->addItem(caption);
    popup->addItems(shown.isEmpty() ? names : shown);
    popup->setCurrentIndex(0);
}

std::optional<QString> chosenCode(const QComboBox* popup, const QStringList& codes)
{
    const int row = popup->currentIndex();
    if (row < 1 || row > codes.size())
        return std::nullopt;
    return codes.at(row - 1);
}

} // namespace

FilterPopups::FilterPopups(QObject* parent)
    : QObject(parent), m_country(makePopup("PopupMenuCountry")),
      m_target(makePopup("PopupMenuTarget")), m_language(makePopup("PopupMenuLanguage"))
{
    for (QComboBox* popup : {m_country, m_target, m_language})
        connect(popup, &QComboBox::activated, this, &FilterPopups::chosen);
}

void FilterPopups::readCountries(const QString& text)
{
    fill(m_country, QStringLiteral("Country"),
         CodeMatch::sortedByName(CodeTable::readCountries(text)), countryCode, countryText);
}

void FilterPopups::readTargets(const QString& text, const QStringList& scheduleTargets)
{
    m_targetTable = CodeTable::readTargets(text);
    m_targetChoices = CodeMatch::withoutPrefixLines(m_targetTable);
    fill(m_target, QStringLiteral("Target"), m_targetChoices, targetCode, targetText,
         targetRowTexts(scheduleTargets));
}

void FilterPopups::showTargetsOf(const QStringList& scheduleTargets)
{
    const QStringList shown = targetRowTexts(scheduleTargets);
    for (int k = 0; k < shown.size() && k + 1 < m_target->count(); ++k)
        m_target->setItemText(k + 1, shown.at(k));
}

QStringList FilterPopups::targetRowTexts(const QStringList& scheduleTargets) const
{
    // A season holds a few hundred distinct targets among its thousands of entries; each area's
    // parts are looked up among the distinct ones. The parser shares one string among the entries
    // of a target, so most repeats are found by their characters' address, without hashing text.
    QSet<const QChar*> seen;
    QSet<QString> distinct;
    for (const QString& target : scheduleTargets) {
        const QChar* const characters = target.constData();
        if (seen.contains(characters))
            continue;
        seen.insert(characters);
        distinct.insert(target);
    }
    const QStringList known(distinct.cbegin(), distinct.cend());
    QStringList shown;
    shown.reserve(m_targetChoices.size());
    for (int k = 0; k < m_targetChoices.size(); ++k) {
        shown.append(CodeMatch::targetEntryText(
            m_targetChoices.names.value(k),
            CodeMatch::targetParts(m_targetTable, m_targetChoices.codes.at(k).trimmed(), known)));
    }
    return shown;
}

void FilterPopups::readLanguages(const QString& text)
{
    fill(m_language, QStringLiteral("Language"),
         CodeMatch::sortedByName(CodeTable::readLanguages(text)), languageCode, languageText);
}

void FilterPopups::narrow(ListFilter& filter) const
{
    filter.countryCode = chosenCode(m_country, countryCode);
    filter.targetCode = chosenCode(m_target, targetCode);
    filter.targetParts.clear();
    if (filter.targetCode)
        filter.targetParts = CodeMatch::targetParts(m_targetTable, *filter.targetCode);
    filter.languageCode = chosenCode(m_language, languageCode);
}

void FilterPopups::reset()
{
    for (QComboBox* popup : {m_country, m_target, m_language})
        popup->setCurrentIndex(0);
}

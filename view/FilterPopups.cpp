/*
 * Keeps the three filter pop-ups filled with the codes of the listed schedule and reports the
 * user's choices. readWhenNeeded stores the folder and the schedule and installs an event filter;
 * the first use of a pop-up calls read(), which reads countries, targets and languages in that
 * order, since target rows name one-country targets from the country names. showCodesOf refills a
 * pop-up only when its codes changed, keeping the chosen code. narrow() maps each pop-up's row
 * back to a code through the public code lists, and through m_targetParts for the target's parts.
 * Those lists run parallel to rows 1 onward.
 */
#include "FilterPopups.h"

#include "schedule/ResourceText.h"
#include "schedule/ScheduleTable.h"
#include "view/FilterPopup.h"
#include "view/ListSelection.h"

#include <QComboBox>
#include <QEvent>
#include <optional>

namespace {

// A pop-up showing its caption row until the codes are read.
QComboBox* makePopup(const char* name, const char* caption)
{
    auto* popup = new FilterPopup;
    popup->setObjectName(QString::fromLatin1(name));
    // The caption is the only row until show() fills the pop-up; row 0 always reads as no choice.
    popup->addItem(QString::fromLatin1(caption));
    return popup;
}

std::optional<QString> chosenCode(const QComboBox* popup, const QStringList& codes)
{
    const int row = popup->currentIndex();
    // Row r maps to codes[r - 1]; the caption row, or a row beyond the list, gives no code.
    if (row < 1 || row > codes.size())
        return std::nullopt;
    return codes.at(row - 1);
}

// The codes of the field, and the chosen one whether it occurs or not.
QStringList codesWith(const QStringList& field, bool splitLists, const std::optional<QString>& kept)
{
    QStringList codes = CodeMatch::codesIn(field, splitLists);
    // Appending the kept code keeps a chosen code offered after a schedule without it is listed.
    if (kept && !codes.contains(*kept))
        codes.append(*kept);
    return codes;
}

// Fills the pop-up with a caption row and the choices, and selects the row of the code kept (the
// caption row when there is none). Rows that stay as they were are not filled again.
void show(QComboBox* popup, const QString& caption, const QList<CodeMatch::Choice>& choices,
          QStringList& codes, QStringList& texts, const std::optional<QString>& kept)
{
    QStringList newCodes, newTexts;
    newCodes.reserve(choices.size());
    newTexts.reserve(choices.size());
    for (const CodeMatch::Choice& choice : choices) {
        newCodes.append(choice.code);
        newTexts.append(choice.text);
    }
    // A kept code without a row of its own (indexOf gives -1) selects row 0, the caption.
    const int row = kept ? int(newCodes.indexOf(*kept)) + 1 : 0;
    // The rows are kept only when the pop-up holds exactly the caption plus one row per stored
    // code, and both codes and texts are unchanged; the row is selected either way.
    if (popup->count() == newCodes.size() + 1 && newCodes == codes && newTexts == texts) {
        popup->setCurrentIndex(row);
        return;
    }
    codes = std::move(newCodes);
    texts = std::move(newTexts);
    // clear() removes the caption too, so it is added back first, and the rows after it stay
    // parallel to codes and texts.
    popup->clear();
    popup->addItem(caption);
    popup->addItems(texts);
    popup->setCurrentIndex(row);
}

} // namespace

FilterPopups::FilterPopups(QObject* parent)
    : QObject(parent), m_country(makePopup("PopupMenuCountry", "Country")),
      m_target(makePopup("PopupMenuTarget", "Target")),
      m_language(makePopup("PopupMenuLanguage", "Language"))
{
    for (QComboBox* popup : {m_country, m_target, m_language})
        connect(popup, &QComboBox::activated, this, &FilterPopups::chosen);
}

void FilterPopups::readCountries(const QString& text, const QStringList& scheduleCountries)
{
    const CodeTable table = CodeTable::readCountries(text);
    // The country names are replaced before any target rows are built, since showTargets names
    // one-country targets from them.
    m_names.countries = CodeNames::table(table.codes, table.names);
    m_shownCodes.countries = CodeMatch::codesIn(scheduleCountries);
    show(m_country, QStringLiteral("Country"),
         CodeMatch::choices(m_names.countries, m_shownCodes.countries), countryCode, countryText,
         {});
}

void FilterPopups::readTargets(const QString& text, const QStringList& scheduleTargets)
{
    m_targetTable = CodeTable::readTargets(text);
    const CodeTable areas = CodeMatch::withoutPrefixLines(m_targetTable);
    // Naming only the areas means a prefix line never names a target; the full table stays in
    // m_targetTable for the parts.
    m_names.targets = CodeNames::table(areas.codes, areas.names);
    m_shownCodes.targets = CodeMatch::codesIn(scheduleTargets);
    showTargets(m_shownCodes.targets, {});
}

void FilterPopups::showTargets(const QStringList& codes, const std::optional<QString>& kept)
{
    const QList<CodeMatch::Choice> choices =
        CodeMatch::targetChoices(m_targetTable, m_names.countries, codes);
    m_targetParts.clear();
    // Rebuilt with every call, one entry per row, so narrow() can index it by row - 1.
    for (const CodeMatch::Choice& choice : choices)
        m_targetParts.append(choice.parts);
    show(m_target, QStringLiteral("Target"), choices, targetCode, targetText, kept);
}

void FilterPopups::readLanguages(const QString& text, const QStringList& scheduleLanguages)
{
    const CodeTable table = CodeTable::readLanguages(text);
    m_names.languages = CodeNames::table(table.codes, table.names);
    // With splitLists each item of a list field such as "D,E" gets a row of its own.
    m_shownCodes.languages = CodeMatch::codesIn(scheduleLanguages, true);
    show(m_language, QStringLiteral("Language"),
         CodeMatch::choices(m_names.languages, m_shownCodes.languages), languageCode, languageText,
         {});
}

void FilterPopups::readWhenNeeded(const QString& resourcesFolder, const ScheduleTable* schedule)
{
    m_resourcesFolder = resourcesFolder;
    m_schedule = schedule;
    // Only the filters are installed here; nothing is read until an event or a call to read().
    for (QComboBox* popup : {m_country, m_target, m_language})
        popup->installEventFilter(this);
}

void FilterPopups::read()
{
    if (m_read || !m_schedule)
        return;
    // Set before reading, so a call made during the read returns at once.
    m_read = true;
    ResourceText tables(m_resourcesFolder);
    readCountries(tables.text(QStringLiteral("countries.txt")), m_schedule->ituArray.texts());
    readTargets(tables.text(QStringLiteral("targets.txt")), m_schedule->targetArray.texts());
    readLanguages(tables.text(QStringLiteral("languages.txt")), m_schedule->langArray.texts());
    Q_EMIT namesRead();
}

bool FilterPopups::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        // Reading comes before the pop-up handles the event, so a pressed pop-up opens already
        // filled.
        read();
        break;
    default:
        break;
    }
    // The base class returns false, so the event always goes on to the pop-up.
    return QObject::eventFilter(watched, event);
}

void FilterPopups::showCodesOf(const ScheduleTable& schedule)
{
    // Only a schedule set by readWhenNeeded and not yet read stops this; with no schedule set, the
    // pop-ups are refilled at once.
    if (m_schedule && !m_read)
        return;
    // A schedule with the same codes as before (the same season read again) leaves the rows as
    // they are: naming and sorting them again would be wasted.
    const std::optional<QString> country = chosenCode(m_country, countryCode);
    // The choice is read from the current rows before they change, then passed to codesWith as the
    // code to keep.
    const QStringList countries = codesWith(schedule.ituArray.texts(), false, country);
    if (countries != m_shownCodes.countries) {
        show(m_country, QStringLiteral("Country"), CodeMatch::choices(m_names.countries, countries),
             countryCode, countryText, country);
        m_shownCodes.countries = countries;
    }

    const std::optional<QString> target = chosenCode(m_target, targetCode);
    const QStringList targets = codesWith(schedule.targetArray.texts(), false, target);
    if (targets != m_shownCodes.targets) {
        // Targets go through showTargets, so m_targetParts is rebuilt with the rows.
        showTargets(targets, target);
        m_shownCodes.targets = targets;
    }

    const std::optional<QString> language = chosenCode(m_language, languageCode);
    const QStringList languages = codesWith(schedule.langArray.texts(), true, language);
    if (languages != m_shownCodes.languages) {
        show(m_language, QStringLiteral("Language"),
             CodeMatch::choices(m_names.languages, languages), languageCode, languageText,
             language);
        m_shownCodes.languages = languages;
    }
}

void FilterPopups::narrow(ListFilter& filter) const
{
    filter.countryCode = chosenCode(m_country, countryCode);
    filter.targetCode = chosenCode(m_target, targetCode);
    filter.targetParts.clear();
    if (filter.targetCode)
        filter.targetParts = m_targetParts.value(m_target->currentIndex() - 1);
    filter.languageCode = chosenCode(m_language, languageCode);
}

void FilterPopups::reset()
{
    for (QComboBox* popup : {m_country, m_target, m_language})
        popup->setCurrentIndex(0);
}

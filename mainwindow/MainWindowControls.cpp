/*
 * Builds the main window's controls, names them, places each at its designed rectangle through one
 * AnchoredPlacement on content and sets their reading order; listFilter then reads their state
 * into a ListFilter on each call, taking the search from searchOf and folding the favourite and
 * heard tests into one keep test.
 */
#include "MainWindowControls.h"

#include "mainwindow/AnchoredPlacement.h"
#include "mainwindow/FrequencyLabel.h"
#include "view/BandTable.h"
#include "view/FilterPopups.h"
#include "view/ScheduleListView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// No search for an empty box, a kind index outside 0..searchKindCount-1 (-1 with nothing chosen)
// or Time text that searchTime rejects; the combo box's index is cast to SearchKind, so its items
// and the enum share one order.
std::optional<ListSearch> searchOf(const QComboBox* kinds, const QLineEdit* box,
                                   const FilterPopups* filters, const QList<float>* km)
{
    const int kind = kinds->currentIndex();
    const QString text = box->text();
    if (text.isEmpty() || kind < 0 || kind >= searchKindCount)
        return std::nullopt;
    const ListSearch search{static_cast<SearchKind>(kind), text, &filters->names(), km};
    if (search.kind == SearchKind::Time && !ListSelection::searchTime(text))
        return std::nullopt;
    return search;
}

QPushButton* button(const char* text, bool checkable = false)
{
    auto* b = new QPushButton(QString::fromLatin1(text));
    b->setCheckable(checkable);
    b->setAutoDefault(false);
    return b;
}

} // namespace

MainWindowControls::MainWindowControls(QWidget* content, ScheduleListModel* model, QObject* owner)
    : list(new ScheduleListView), onNow(button("On Now", true)),
      favourites(button("Favourites", true)), log(button("Log")), update(button("Update")),
      clear(button("Clear")), searchText(new QLineEdit), searchKind(new QComboBox),
      search(button("Search")), band(new QComboBox), frequency(new FrequencyLabel), utc(new QLabel),
      filters(new FilterPopups(owner))
{
    using A = AnchoredPlacement;
    // Rectangles are in the 800 x 408 designed area; the anchors say which edges each control
    // follows as the window resizes.
    auto* placement = new AnchoredPlacement(content, QSize(designedWidth, designedHeight));
    const auto place = [placement](QWidget* w, const char* name, QRect designed,
                                   int anchors = A::Left | A::Bottom) {
        // The filter pop-ups pass no name and keep whatever name they have.
        if (name)
            w->setObjectName(QString::fromLatin1(name));
        placement->place(w, designed, anchors);
    };

    list->setScheduleModel(model);
    place(list, "Listbox1", {20, 14, 760, 277}, A::Left | A::Top | A::Right | A::Bottom);
    place(onNow, "PushButtonOnNow", {20, 319, 75, 20});
    place(update, "PushButtonAll", {107, 319, 69, 20});
    place(clear, "PushButtonClear", {184, 319, 54, 20});
    place(favourites, "PushButtonFavourites", {250, 319, 75, 20});
    place(searchText, "TextFieldSearch", {337, 318, 144, 22});
    searchKind->addItems({QStringLiteral("Station"), QStringLiteral("Freq"), QStringLiteral("Time"),
                          QStringLiteral("Country"), QStringLiteral("Target"),
                          QStringLiteral("Language"), QStringLiteral("Distance")});
    place(searchKind, "PopupMenuSearch", {493, 318, 102, 20});
    place(search, "PushButtonSearch", {607, 318, 80, 20});
    // Item 0 is the caption, then the bands in bandTable order, so a band's index in the box is
    // one more than in the table.
    band->addItem(QString::fromLatin1(bandCaption));
    for (const Band& b : bandTable)
        band->addItem(QString::fromLatin1(b.label));
    place(band, "PopupMenuBand", {700, 318, 80, 20});
    // Wide: a network link's state ("rigctl: connecting to ...") stands here.
    place(frequency, "LabelFreq", {20, 340, 440, 20});
    place(log, "PushButtonLog", {468, 340, 50, 20});
    // UTC and local time, at the right of the frequency's row.
    utc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(utc, "UTCLabel", {530, 340, 250, 20});
    place(filters->country(), nullptr, {20, 368, 226, 20});
    place(filters->target(), nullptr, {258, 368, 276, 20});
    place(filters->language(), nullptr, {546, 368, 227, 20});
    A::setReadingOrder({list, onNow, update, clear, favourites, searchText, searchKind, search,
                        band, log, filters->country(), filters->target(), filters->language()});
}

ListFilter MainWindowControls::listFilter(int minFreq, int maxFreq, const EntryExtras& extras) const
{
    ListFilter filter;
    filter.onNowButtonDown = onNow->isChecked();
    filters->narrow(filter);
    filter.minFreq = minFreq;
    filter.maxFreq = maxFreq;
    filter.search = searchOf(searchKind, searchText, filters, extras.km);
    // Favourites count only while the button is down and a test is given; the heard test only with
    // onlyUnheard set.
    const std::function<bool(int)> favourite =
        favourites->isChecked() && extras.isFavourite ? extras.isFavourite : nullptr;
    const std::function<bool(int)> heard = extras.onlyUnheard ? extras.wasHeard : nullptr;
    // Without either test keep stays unset; with both, an entry must be a favourite and not heard:
    // favourite(e) and heard(e) both true drops it.
    if (favourite || heard)
        filter.keep = [favourite, heard](int e) {
            return (!favourite || favourite(e)) && (!heard || !heard(e));
        };
    return filter;
}

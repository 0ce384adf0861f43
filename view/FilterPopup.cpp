/*
 * Sets the open list's minimum width from its widest row, then opens.
 */
#include "FilterPopup.h"

#include <QAbstractItemView>

void FilterPopup::showPopup()
{
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    QComboBox::showPopup();
}

/*
 * Shows how many rows the model lists against its entry count, and rebuilds the text whenever the
 * model resets or gains or loses rows.
 */
#include "ListCountLabel.h"

#include "view/ListCountText.h"
#include "view/ScheduleListModel.h"

ListCountLabel::ListCountLabel(const ScheduleListModel* model, QWidget* parent)
    : QLabel(parent), m_model(model)
{
    setObjectName(QStringLiteral("LabelCount"));
    connect(model, &QAbstractItemModel::modelReset, this, &ListCountLabel::refresh);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListCountLabel::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListCountLabel::refresh);
    // Fills the text at once, because no signal comes until the model first changes.
    refresh();
}

void ListCountLabel::refresh()
{
    setText(ListCountText::text(m_model->rowCount(), m_model->entryCount()));
}

/*
 * Keeps the size hint QHeaderView works out and drops it when the model changes, its header texts
 * change, or the font or style changes, so the next sizeHint call works it out again.
 */
#include "ListHeader.h"

#include <QEvent>

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize ListHeader::sizeHint() const
{
    if (!m_hint)
        m_hint = QHeaderView::sizeHint();
    return *m_hint;
}

void ListHeader::setModel(QAbstractItemModel* model)
{
    // Disconnects from the previous model first, so that its later header changes no longer clear
    // this cache.
    if (QAbstractItemModel* old = this->model())
        disconnect(old, &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    m_hint.reset();
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { m_hint.reset(); });
}

bool ListHeader::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_hint.reset();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

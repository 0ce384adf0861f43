#pragma once

#include <QLabel>

class ScheduleListModel;

// "N of M broadcasts": how many rows the list shows of the schedule's entries, kept up to date
// with every change of the list.
class ListCountLabel : public QLabel
{
public:
    explicit ListCountLabel(const ScheduleListModel* model, QWidget* parent = nullptr);

private:
    void refresh();

    const ScheduleListModel* m_model;
};

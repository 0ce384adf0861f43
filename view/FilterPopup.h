#pragma once

#include <QComboBox>

// A filter pop-up whose open list is as wide as its longest row. The width is measured when the
// list opens: measuring hundreds of names at every fill would cost the start a millisecond or two.
class FilterPopup : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
};

// One page of the property sheet: controls bound to value members. A page shows its members with
// UpdateData(false) and takes them back, checked, with UpdateData(true); what moves, in which order
// and with which checks is the page's DoDataExchange.
#pragma once

#include <QWidget>

class CDataExchange;

class CPropertyPage : public QWidget {
    Q_OBJECT
  public:
    explicit CPropertyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // The page's title on its tab.
    virtual QString Title() const = 0;
    // Shows the values in the controls and sets up what depends on them; run once the members
    // hold the values to edit.
    virtual void OnInitDialog();

    // save false: shows the members; true: takes them from the controls, stopping at the first
    // value that fails, which is then reported (message, focus, text selected). Returns false then.
    bool UpdateData(bool save = true);

  protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;
};

#pragma once

// The touch form's placement of the main window's controls (TouchLayout places them by it): for
// each parent, the controls it holds by their names in Form1.ui, cell by cell of a grid. The
// desktop's places are Form1.ui's own.

#include <QStringView>
#include <Qt>

#include <initializer_list>

namespace TouchPlacement {

// The placement tables: each names a parent of the layout and the controls it holds, by their
// layout names, cell by cell. A cell of several names holds them side by side.
struct Cell
{
    std::initializer_list<QStringView> names;
    int row;
    int column;
    int columnSpan = 1;
    Qt::Alignment alignment = {};
};

struct Grid
{
    QStringView parent;
    std::initializer_list<Cell> cells;
};

inline constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// The quick page: two drinks a row in the page's order, each its name above its litres field
// and stepper.
inline const Grid QuickPage{u"GroupBox1",
                            {{{u"Label21"}, 0, 0, 2, Left},
                             {{u"Label22"}, 0, 3, 2, Left},
                             {{u"Label1"}, 1, 0, 2, Left},
                             {{u"Label5"}, 1, 3, 2, Left},
                             {{u"Edit2"}, 2, 0},
                             {{u"UpDown1"}, 2, 1},
                             {{u"Edit4"}, 2, 3},
                             {{u"UpDown2"}, 2, 4},
                             {{u"Label8"}, 3, 0, 2, Left},
                             {{u"Label7"}, 3, 3, 2, Left},
                             {{u"Edit10"}, 4, 0},
                             {{u"UpDown5"}, 4, 1},
                             {{u"Edit8"}, 4, 3},
                             {{u"UpDown4"}, 4, 4},
                             {{u"Label9"}, 5, 0, 2, Left},
                             {{u"Label6"}, 5, 3, 2, Left},
                             {{u"Edit12"}, 6, 0},
                             {{u"UpDown6"}, 6, 1},
                             {{u"Edit6"}, 6, 3},
                             {{u"UpDown3"}, 6, 4}}};

// The fine page: per drink its name above its strength and its amount.
inline const Grid FinePage{u"GroupBox7",
                           {{{u"Label11", u"Label16"}, 0, 0, 1, Left},
                            {{u"Label13", u"Label20"}, 0, 1, 1, Left},
                            {{u"Label3"}, 1, 0, 2, Left},
                            {{u"SpinEdit3"}, 2, 0},
                            {{u"SpinEdit6"}, 2, 1},
                            {{u"Label4"}, 3, 0, 2, Left},
                            {{u"SpinEdit4"}, 4, 0},
                            {{u"SpinEdit7"}, 4, 1},
                            {{u"Label10"}, 5, 0, 2, Left},
                            {{u"SpinEdit5"}, 6, 0},
                            {{u"SpinEdit8"}, 6, 1},
                            {{u"Label17"}, 7, 0, 2, Left},
                            {{u"SpinEdit9"}, 8, 0},
                            {{u"SpinEdit10"}, 8, 1},
                            {{u"Label18"}, 9, 0, 2, Left},
                            {{u"SpinEdit11"}, 10, 0},
                            {{u"SpinEdit12"}, 10, 1},
                            {{u"Label19"}, 11, 0, 2, Left},
                            {{u"SpinEdit13"}, 12, 0},
                            {{u"SpinEdit14"}, 12, 1}}};

// The parameter pages: each group box holds its field (on the desktop laid over it) and unit.
inline const std::initializer_list<Grid> GroupBoxes{
    {u"GroupBox3", {{{u"SpinEdit1"}, 0, 0}, {{u"Label12"}, 0, 1, 1, Left}}},
    {u"GroupBox6", {{{u"ComboBox2"}, 0, 0}}},
    {u"GroupBox2", {{{u"SpinEdit2"}, 0, 0}, {{u"Label2"}, 0, 1, 1, Left}}},
    {u"GroupBox5",
     {{{u"TrackBar1"}, 0, 0, 2},
      {{u"StaticText18"}, 1, 0, 1, Left},
      {{u"StaticText19"}, 1, 1, 1, Right}}},
};

// The pages, each its group boxes one below another.
struct Page
{
    QStringView name;
    std::initializer_list<QStringView> boxes;
};
inline const std::initializer_list<Page> Pages{
    {u"TabSheet1", {u"GroupBox1"}},
    {u"TabSheet2", {u"GroupBox7"}},
    {u"TabSheet3", {u"GroupBox3", u"GroupBox6"}},
    {u"TabSheet4", {u"RadioGroup1", u"GroupBox2", u"GroupBox5"}},
};

// The maximum level, pinned above the scrolling part.
inline const Grid Header{u"", {{{u"StaticText1"}, 0, 0, 1, Left}, {{u"Memo2"}, 0, 1}}};

// The other results in their bevel, the effect below them.
inline const Grid Results{u"Bevel1",
                          {{{u"StaticText3"}, 0, 0, 1, Left},
                           {{u"Memo3"}, 0, 1},
                           {{u"StaticText2"}, 1, 0, 1, Left},
                           {{u"Memo4"}, 1, 1},
                           {{u"StaticText4"}, 2, 0, 1, Left},
                           {{u"Memo5"}, 2, 1},
                           {{u"Label15"}, 3, 0, 2, Left},
                           {{u"Memo1"}, 4, 0, 2}}};

// The round buttons with their caption labels; the black panel stands beside them.
inline const Grid Commands{u"",
                           {{{u"HemisphereButton4"}, 0, 0},
                            {{u"Label14"}, 0, 1},
                            {{u"HemisphereButton3"}, 1, 0},
                            {{u"Label23"}, 1, 1},
                            {{u"HemisphereButton2"}, 2, 0},
                            {{u"Label24"}, 2, 1},
                            {{u"HemisphereButton1"}, 3, 0},
                            {{u"Label25"}, 3, 1}}};

// The chart's axis labels: the per-mille labels on the rows of their levels, the hour labels
// under the columns of their hours.
struct AxisLabel
{
    QStringView name;
    double perMille; // level of a per-mille label, below 0 for an hour label
    int hours;
};
inline const std::initializer_list<AxisLabel> AxisLabels{
    {u"StaticText17", 5, 0},   {u"StaticText14", 4, 0},   {u"StaticText15", 3, 0},
    {u"StaticText13", 2, 0},   {u"StaticText16", 1, 0},   {u"StaticText7", 0, 0},
    {u"StaticText8", -1, 0},   {u"StaticText9", -1, 12},  {u"StaticText10", -1, 24},
    {u"StaticText11", -1, 36}, {u"StaticText12", -1, 48},
};

} // namespace TouchPlacement

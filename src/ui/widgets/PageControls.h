#pragma once
// The colours, fonts and kinds of control that the wizard window and its pages are built from.
// Positions are (left, top) and sizes width × height in pixels, relative to the parent.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Quorvik {

class TListView;

// The palette of the wizard.
inline const QColor WindowColor(8, 13, 23);      // window, content and pages
inline const QColor PanelColor(12, 22, 37);      // header and navigation bar
inline const QColor StepListColor(11, 18, 29);   // the step list
inline const QColor DimTextColor(168, 184, 201); // labels that explain, the step list's text
inline const QColor AccentColor(11, 161, 247);   // highlighted figures and the step label

// The lists of the pages are not made lower than this, nor the diagrams lower than that: the page
// scrolls instead.
inline constexpr int MinimumListHeight = 120;
inline constexpr int MinimumDiagramHeight = 160;

// "Segoe UI" (or "Segoe UI Semibold"), falling back to an installed sans-serif font with Cyrillic.
QFont UiFont(double PointSize, bool Semibold = false);

void SetTextColor(QWidget *Control, const QColor &Color);
void SetBackgroundColor(QWidget *Control, const QColor &Color);

// A panel without a bevel, filled with its colour.
QWidget *NewPanel(QWidget *Parent, const char *Name, const QColor &Color);

// A label in the dim colour. A height of 0 sizes the label to its text (the width stays).
QLabel *NewLabel(QWidget *Parent, const QString &Text, const QRect &Place, const char *Name = nullptr);
// A label in the given colour.
QLabel *NewColorLabel(QWidget *Parent, const QString &Text, const QRect &Place, const QColor &Color,
                      const char *Name = nullptr);
// A heading: semibold at the size given, in the given colour.
QLabel *NewHeading(QWidget *Parent, const QString &Text, const QRect &Place, double PointSize, const QColor &Color,
                   const char *Name = nullptr);
// A label that keeps its size and wraps its text over several lines.
void SetWordWrap(QLabel *Label);
// A label at PointSize, or smaller (down to 9 points) where its text would not fit otherwise: on
// one line its width, wrapped its height.
void FitLabelFont(QLabel *Label, double PointSize);
// A label inside a group box: 18 pixels high, dim colour.
QLabel *NewGroupLabel(QGroupBox *Group, const QString &Text, int Left, int Top, int Width);

QGroupBox *NewGroupBox(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place);
QLineEdit *NewEdit(QWidget *Parent, const char *Name, const QRect &Place);
// A drop-down list that only accepts its items; item 0 selected when there are items.
QComboBox *NewDropDownList(QWidget *Parent, const char *Name, const QStringList &Items, const QRect &Place);
// A combo box that also accepts typed text.
QComboBox *NewEditableCombo(QWidget *Parent, const char *Name, const QStringList &Items, const QRect &Place);
QPushButton *NewButton(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place);
QCheckBox *NewCheckBox(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place);
QRadioButton *NewRadioButton(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place);
QProgressBar *NewProgressBar(QWidget *Parent, const char *Name, const QRect &Place);
// A list view in report style; Columns are caption and width pairs.
TListView *NewListView(QWidget *Parent, const char *Name, const QList<QPair<QString, int>> &Columns,
                       const QRect &Place);
// A list view in report style over the rows of a model, which gives the columns.
TListView *NewListView(QWidget *Parent, const char *Name, QAbstractItemModel *Model, const QRect &Place);

} // namespace Quorvik

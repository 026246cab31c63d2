#pragma once
// Re-translating a window that is already built, after the interface language changed. Each text
// goes through Translate (model/Localization.h), which also recognises texts already shown in the
// previous language. A text that no dictionary knows is left exactly as it stands (a label may
// show data, and Qt shows "&" literally in labels).
//
// What is translated, by kind of widget:
//   top-level window                               its window title
//   label, button (push, check, radio, tool), group box   its text / title
//   tab widget, tab bar                             the text of every tab
//   combo box                                       the text of every item
//   list widget (a list box)                        the text of every item
//   tree widget, table widget, item views over a
//   QStandardItemModel (list views)                 the caption of every column
// and, for every widget, its tool tip (the hint) when it is not empty.
//
// Menus: the hint of a menu item is its status tip (QAction::statusTip; for a menu also the tool tip
// of the QMenu). The language menu carries the hint "Language" and is left alone with everything
// below it; separators are left alone. Menus inside a widget tree are not touched by
// TranslateControlTree: translate them with TranslateMenu.

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace Quorvik {

// The widget itself, as in the table above.
void TranslateControl(QWidget *Control);
// The widget and, in order, all widgets inside it.
void TranslateControlTree(QWidget *Control);
// A menu item with its sub-items; a menu through its menu action; a menu bar item by item.
void TranslateMenu(QAction *Item);
void TranslateMenu(QMenu *Menu);
void TranslateMenu(QMenuBar *MenuBar);

// The hint that marks the language menu.
inline constexpr const char *LanguageMenuHint = "Language";

} // namespace Quorvik

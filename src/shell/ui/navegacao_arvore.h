#pragma once
// The main window's own arrow-key moves in its tree: nodes are walked as the hub's tree
// always walked them, not as the toolkit's default would.

class QTreeWidgetItem;
class QTreeWidget;

// Up: the previous sibling, or the parent of a first child; when that node is expanded
// and has children, the item just above instead. Nothing when there is none.
QTreeWidgetItem *NoAcima(QTreeWidget *arvore, QTreeWidgetItem *no);
// Down: the first child of an expanded node with children; otherwise the next sibling,
// and without one (for a node without children or an expanded one) the next item of the
// tree. Nothing when there is none.
QTreeWidgetItem *NoAbaixo(QTreeWidget *arvore, QTreeWidgetItem *no);

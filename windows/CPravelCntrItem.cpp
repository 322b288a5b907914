/*
 * Builds the container item on its document through COleClientItem.
 */
#include "windows/CPravelCntrItem.h"

#include "windows/CPravelDoc.h"

CPravelCntrItem::CPravelCntrItem(CPravelDoc* container) : COleClientItem(container) {}

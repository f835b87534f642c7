#include "table/TableAccess.h"

namespace vantile {

TableAccess* TableAccess::Current() {
    AppGameRoot* root = AppGameRoot::Instance();
    return root ? dynamic_cast<TableAccess*>(root->TableLink()) : nullptr;
}

}  // namespace vantile

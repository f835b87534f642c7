#pragma once
// The benchmarks' table: the shared rig on the build's assets, nothing stored unless asked.
#include <utility>

#include "table/TableRig.h"

namespace vantile::bench {

struct TableRig : vantile::TableRig {
    explicit TableRig(TableRigOptions options = {}) : vantile::TableRig(WithAssets(std::move(options))) {}

private:
    static TableRigOptions WithAssets(TableRigOptions options) {
        options.assetsDir = VANTILE_TEST_ASSETS;
        return options;
    }
};

}  // namespace vantile::bench

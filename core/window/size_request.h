// Between windows and geometry managers: who manages a window, and the size it would like.
#pragma once

#include "core/window/window.h"

#include <string_view>

namespace jm {

/// A geometry manager, as one of its slaves sees it.
class JmGeomType {
public:
    virtual ~JmGeomType() = default;

    [[nodiscard]] virtual std::string_view ManagerName() const = 0;

    /// The slave wants another size. Runs no script.
    virtual void SizeRequested() = 0;

    /// The border inset of the slave's parent was switched. Runs no script.
    virtual void InsetChanged() = 0;

    /// Another manager has taken the slave.
    virtual void SlaveTaken() = 0;
};

/// Tells the former manager last, unless there is no new one: that can run scripts.
void Jm_SetGeometryManager(JmWindowRec& window, std::shared_ptr<JmGeomType> manager);

/// Records the size that the window would like, at least 1 by 1.
void Jm_RequestGeometry(JmWindowRec& window, Size size);

void Jm_SetBorderInset(JmWindowRec& window, bool on);

} // namespace jm

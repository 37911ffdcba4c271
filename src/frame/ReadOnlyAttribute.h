// A marker for serialised fields that a scene editor shows without letting them be edited. It
// carries nothing and changes nothing at run time.
#pragma once

namespace tw::FiveReadOnly {

struct ReadOnlyAttribute {};

}  // namespace tw::FiveReadOnly

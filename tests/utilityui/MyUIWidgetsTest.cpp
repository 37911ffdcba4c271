#include "utilityui/MyUIFixture.h"

#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"
#include <gtest/gtest.h>

#include "payments/boleto/bancos/REVuBancoCresolSCRS.h"

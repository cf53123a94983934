#pragma once
// A connection to any base given by explicit parameters, as the replication to every synchronised
// base opens one per base.

#include "core/persistence/uFDConnectionMorv.h"

#include <string>

class TFDConnectionSincDados : public TFDConnectionMorv {
public:
  // Opens a connection to `vDatabase` on `vServer` ("" or "localhost" opens the file embedded,
  // "host" or "host/port" a server) as `vUser` with the password `vSenha`, sent as given. Throws
  // Exception with the database's message when the base cannot be reached or the user is refused.
  TFDConnectionSincDados(const std::string& vServer, const std::string& vDatabase, const std::string& vUser,
                         const std::string& vSenha);
};

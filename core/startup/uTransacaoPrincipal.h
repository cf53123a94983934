#pragma once
// A piece of work run on the main transaction of the working connection as a unit of its own, for
// the routines that a screen calls alone (the same routines take the caller's transaction when
// they are one step of a larger save).

#include "core/startup/uConnection.h"

// Runs `trabalho(dm.FDTransaction1)`: work the caller left pending on the main transaction is
// committed first, the unit is committed at the end, and the main transaction is started again
// after each commit. On any failure the main transaction is rolled back and started again, so
// nothing of the unit stays, and the failure is thrown on (a database error passes the connection's
// error handler first). Returns what `trabalho` returns (it must return a value).
template <class F>
auto NaTransacaoPrincipal(TdmConnection& dm, F&& trabalho)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    dm.Commit();
    try {
      auto r = trabalho(dm.FDTransaction1);
      dm.Commit();
      return r;
    } catch (...) {
      try {
        if (dm.FDTransaction1.Active()) dm.FDTransaction1.Rollback();
        dm.FDTransaction1.StartTransaction();
      } catch (...) {
        // The first error is the one the caller must see; a lost connection shows in it too.
      }
      throw;
    }
  });
}

#pragma once
// The floor a document's recording is measured against: the rows of one table of a recorded
// document read back, and the bare prepared insert that writes them again for another document.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

// The rows of one table of a recorded document, and the insert that writes them again.
struct TLinhas {
  std::vector<std::string> colunas;
  std::vector<std::vector<Variant>> linhas;
  std::unique_ptr<db::Query> insert;
  size_t idnf = 0;

  TLinhas(db::Connection& c, db::Transaction& t, const std::string& tabela, const std::string& chave, int documento) {
    db::Query q(c, &t);
    q.SQL("SELECT * FROM " + tabela + " WHERE " + (tabela == "NF" ? "CODIGO" : "IDNF") + " = " + std::to_string(documento));
    for (q.Open(); !q.Eof(); q.Next()) {
      if (colunas.empty())
        for (int i = 0; i < q.FieldCount(); ++i)
          if (q.Fields(i).FieldName() != chave && q.Fields(i).FieldName() != "ID") colunas.push_back(q.Fields(i).FieldName());
      std::vector<Variant> l;
      for (const std::string& col : colunas) l.push_back(q.FieldByName(col).AsVariant());
      linhas.push_back(std::move(l));
    }
    std::string sql = "INSERT INTO " + tabela + " (" + (tabela == "NF" ? "CODIGO, " : "");
    std::string valores = tabela == "NF" ? ":CODIGO, " : "";
    for (size_t i = 0; i < colunas.size(); ++i) {
      if (colunas[i] == "IDNF") idnf = i;
      sql += (i ? ", " : "") + colunas[i];
      valores += (i ? ", :" : ":") + colunas[i];
    }
    insert = std::make_unique<db::Query>(c, &t);
    insert->SQL(sql + ") VALUES (" + valores + ")");
    insert->Prepare();
  }
  void Grava(int documento) {
    for (const auto& l : linhas) {
      for (size_t i = 0; i < colunas.size(); ++i)
        insert->ParamByName(colunas[i]).Value(i == idnf && colunas[i] == "IDNF" ? Variant(documento) : l[i]);
      if (insert->FindParam("CODIGO")) insert->ParamByName("CODIGO").AsInteger(documento);
      insert->ExecSQL();
    }
  }
};

} // namespace bench

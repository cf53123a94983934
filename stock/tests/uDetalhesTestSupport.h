#pragma once
// The fixtures of the product's views: the documents of a product for the documents view, and its
// reservations with the program's report runner for the reservations view.

#include "stock/tests/uStockTestSupport.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConnection.h"
#include "core/documents/uRelatorio.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/ui/FormDriver.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stock_test {

// Product 10 in 22 entry invoices (documents 1001 to 1022, one a day in January, the newest last),
// a newer cancelled one (1023) and a newer one of product 11 only (1024); in exit invoices 1201 and
// 1204 and a cancelled 1202; in pre-sales of every kind and status.
class TDetalhesComprasBase : public TEstoqueTest {
protected:
  TDetalhesComprasBase()
  {
    montagem.StartTransaction();
    Produto(10);
    Produto(11);
    for (int dia = 1; dia <= 22; ++dia) {
      TColunas item{{"DESCONTOS", C("1")}, {"DESCONTO_RATEIO", C("0,5")}, {"VALORFORA", C("3")}};
      if (dia == 22) item = {{"DESCONTOS", C("1")}, {"DESCONTO_RATEIO", C("0,5")}, {"VALORFORA", C("10")}};
      if (dia == 21) item = {{"DESCONTOS", C("2")}};
      if (dia == 20) item = {{"VALORFORA", C("5")}};
      Nota(100 + dia, "ET", 1000 + dia, EncodeDate(2026, 1, dia), 0, 10, dia == 20 ? C("0") : C("4"), item);
    }
    Nota(123, "ET", 1023, EncodeDate(2026, 2, 1), 1, 10, 4);
    Nota(124, "ET", 1024, EncodeDate(2026, 2, 2), 0, 11, 4);
    Nota(201, "SP", 1201, EncodeDate(2026, 3, 1), 0, 10, 2);
    Nota(202, "SP", 1202, EncodeDate(2026, 3, 9), 1, 10, 2);
    Nota(204, "SP", 1204, EncodeDate(2026, 3, 5), 0, 10, 3, {{"VALORFORA", C("6")}});
    Dav(301, 11, 'V', "A", std::nullopt, 10);
    Item(3012, 301, 10, 1, 5);
    Dav(302, 12, 'O', "F", std::nullopt, 10);
    Dav(303, 13, 'P', "F", 555, 10);
    Dav(304, 14, 'S', "A", std::nullopt, 10);
    Dav(305, 15, 'P', "A", std::nullopt, 10);
    Dav(306, 16, 'X', "A", std::nullopt, 10);
    Dav(307, 17, 'V', "A", std::nullopt, 11);
    Dav(308, 18, 'V', "C", std::nullopt, 10);
    montagem.Commit();
  }

  void Nota(int codigo, const char* tipo, int documento, TDateTime data, int cancelada, int produto, Currency quantidade,
            TColunas item = {})
  {
    Documento(codigo, tipo, 100,
              {{"DOCUMENTO", documento}, {"DATAENTRADA", Variant::Date(data)}, {"DATAEMISSAO", Variant::Date(data)},
               {"IDPESSOAS", 7}, {"NOMEPESSOA", "PESSOA 7"}, {"CANCELADA", cancelada}});
    item.insert(item.begin(), {{"VALORUNITARIO", C("10")}, {"VALORTOTAL", C("40")}});
    Item(codigo * 10, codigo, produto, quantidade, 40, item);
  }
  void Dav(int codigo, int numero, char tipo, const char* status, std::optional<int> documento, int produto)
  {
    Documento(codigo, "OR", 50, {{"DATAEMISSAO", Variant::Date(EncodeDate(2026, 4, 1))}, {"IDPESSOAS", 8},
                                 {"NOMEPESSOA", "CLIENTE 8"}, {"MODELO", "92"}});
    Linha("PAF_DAV",
           {{"IDNF", codigo}, {"NUMERODAV", numero}, {"TIPODAV", std::string(1, tipo)}, {"STATUS", status},
            {"NUMERODOC", documento ? Variant(*documento) : Variant()}});
    Item(codigo * 10, codigo, produto, 1, 5);
  }

};

// Product 10 in open reservations 1 (two lines) and 3 (of another company), in a cancelled (2) and a
// finished one (5); reservation 4 holds product 11 only. The program's folder holds the standard
// template; the reports go to the PDF `pdf`.
class TDetalheReservaBase : public TEstoqueTest {
protected:
  explicit TDetalheReservaBase(const std::string& pasta)
      : pdf(std::string(QUELVAR_TEST_OUTPUT) + "/" + pasta + "/detalhereserva.pdf")
  {
    quelvar::testing::EnsureApplication();
    montagem.StartTransaction();
    Reserva(1, "A", 1, "MARIA DA SILVA", {{10, C("2")}, {10, C("1,5")}});
    Reserva(2, "C", 1, "JOAO CANCELOU", {{10, C("7")}});
    Reserva(3, "A", 2, "EMPRESA VIZINHA LTDA", {{10, C("3")}});
    Reserva(4, "A", 1, "OUTRO PRODUTO", {{11, C("9")}});
    Reserva(5, "F", 1, "JA ENTREGUE", {{10, C("4")}});
    montagem.Commit();

    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    std::filesystem::copy_file(std::string(QUELVAR_STOCK_REPORTS_DIR) + "/detalhereserva.qrt",
                               exe.Dir() + "/relatorios/detalhereserva.qrt");
    exe.WriteIni("[CONFIG]\nLetraMapea=" + exe.Dir() + "/base/\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    relatorio = std::make_unique<TRelatorio>(*dm);
    relatorio->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions&) {
      std::filesystem::create_directories(std::filesystem::path(pdf).parent_path());
      report::ExportPdf(p, pdf);
      ++saidas;
    };
    mensagem.Shown.clear();
  }

  void Reserva(int id, const char* status, int empresa, const char* nome, std::vector<std::pair<int, Currency>> itens)
  {
    Linha("RESERVA",
          {{"ID", id}, {"STATUS", status}, {"IDEMPRESA", empresa}, {"IDPESSOA", 100 + id}, {"NOMEPESSOA", nome},
           {"DATAI", Variant::Date(EncodeDate(2026, 5, id))}, {"DATAF", Variant::Date(EncodeDate(2026, 6, id))}});
    for (const auto& [produto, quantidade] : itens)
      Linha("RESERVA_ITENS", {{"IDRESERVA", id}, {"IDPRODUTO", produto}, {"QUANTIDADE", quantidade},
                              {"DESCRICAO", "PARAFUSO SEXTAVADO"}});
  }

  startup_test::TTempExeDir exe;
  startup_test::TRecordingMensagem mensagem;
  std::unique_ptr<TdmConnection> dm;
  std::unique_ptr<TRelatorio> relatorio;
  std::string pdf;
  int saidas = 0;
};

} // namespace stock_test

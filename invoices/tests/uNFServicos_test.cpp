// The invoice's services: the lookup of a service by its code, the service's own discount in
// percent or money, the employee the company may require, the refusals of the line, adding a
// service after a services discount, removing one back into the line, and the document's services
// discount box.

#include "invoices/tests/uNFTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFServicos : public TNFBase {
protected:
  NFServicos()
  {
    Run("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, OPSERVICO, ATIVO) VALUES (20, 'CARLOS MECANICO', 'CARLAO', 1, 1)");
    // CODIGO, DESCRICAO, PRECO, ITEM, ATIVO.
    for (const char* p : {"500, 'TROCA DE OLEO', 100, 'S', 1", "501, 'ALINHAMENTO', 9.99, 'S', 1",
                          "502, 'FILTRO', 30, 'P', 1", "503, 'BALANCEAMENTO', 40, 'S', 0"})
      Run(std::string("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ITEM, ATIVO) VALUES (") + p + ")");
  }

  std::unique_ptr<TfrmNFLogic> AbreNF()
  {
    auto l = Abre(TTipoDocumento::tdSaida);
    l->Variavel.VARIOSENTER = true;
    l->AbreServico();
    return l;
  }
  // Types `codigo` into the line, as the code edit's change does.
  static void Codigo(TfrmNFLogic& l, const std::string& codigo)
  {
    l.Tela.CodServico = codigo;
    l.PesquisaServico();
  }
  static std::string Linha(const TfrmNFLogic& l)
  {
    const TTelaNF& t = l.Tela;
    return t.CodServico + "|" + t.DescricaoServico + "|" + t.QuantidadeServico + "|" + t.UndServico + "|" +
           t.TotalServico;
  }
  std::string Servicos(const char* campo) const { return Coluna(DS().cdsServicosNF, campo); }
};

TEST_F(NFServicos, AServicesOwnDiscountIsRoundedToTheCentavo)
{
  struct TCaso {
    const char* Codigo;
    const char* Desconto;
    int Tipo;  // 0 "%", 1 "R$"
    const char* Esperado;  // DESCONTOS|VALORTOTAL
  };
  const TCaso casos[] = {
      {"500", "10", 0, "10|90"},
      {"500", "12,346", 1, "12,35|87,65"},
      {"501", "12,5", 0, "1,25|8,74"},  // 1,24875: rounded, not cut
      {"500", "", 0, "0|100"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Codigo) + " " + c.Desconto);
    auto l = AbreNF();
    Codigo(*l, c.Codigo);
    l->Tela.DescontoServico = c.Desconto;
    l->Tela.DescontoServicoTipo = c.Tipo;
    l->InsereServicos();
    EXPECT_EQ(Servicos("DESCONTOS") + "|" + Servicos("VALORTOTAL"), c.Esperado) << m_msg.Describe();
    EXPECT_EQ(NF("VALORSERVICO"), Servicos("VALORTOTAL"));
    EXPECT_EQ(Linha(*l), "||1,00|0,00|0,00") << "the line is ready for the next service";
    EXPECT_TRUE(l->Variavel.VARIOSENTER);
  }
}

TEST_F(NFServicos, TheLineRefusesWhatIsNoServiceOrLacksItsDetails)
{
  struct TCaso {
    const char* Nome;
    const char* Codigo;
    const char* Quantidade;
    int Mecanico;
    const char* Config;
    const char* Linha;  // after the lookup
    const char* Erro;   // the refusal's details; "" adds the row
    const char* Funcionario;
  };
  const TCaso casos[] = {
      {"a product that is no service", "502", "1,00", 0, "", "502||1,00|0,00|0,00", "serviço inválido!", ""},
      {"an inactive service", "503", "1,00", 0, "", "503||1,00|0,00|0,00", "serviço inválido!", ""},
      {"no quantity", "500", "0", 0, "", "500|TROCA DE OLEO|1,00|100,00|100,00", "Informe uma quantidade!", ""},
      {"a quantity that is no number", "500", "um", 0, "", "500|TROCA DE OLEO|1,00|100,00|100,00",
       "Informe uma quantidade!", ""},
      {"no employee when the company wants one", "500", "1,00", 0, "G_OBRIGAMECANICO = 1",
       "500|TROCA DE OLEO|1,00|100,00|100,00", "Informe um mecânico!", ""},
      {"no employee otherwise", "500", "1,00", 0, "", "500|TROCA DE OLEO|1,00|100,00|100,00", "", "NENHUM:0"},
      {"with the employee", "500", "1,00", 20, "G_OBRIGAMECANICO = 1", "500|TROCA DE OLEO|1,00|100,00|100,00", "",
       "CARLAO:20"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Config(*c.Config ? c.Config : "G_OBRIGAMECANICO = 0");
    auto l = AbreNF();
    m_msg.Shown.clear();
    Codigo(*l, c.Codigo);
    EXPECT_EQ(Linha(*l), c.Linha);
    if (l->Tela.DescricaoServico.empty())
      l->Tela.UndServico = l->Tela.TotalServico = "30,00";  // the user types a price anyway
    l->Tela.QuantidadeServico = c.Quantidade;
    l->Tela.MecanicoChave = c.Mecanico;
    l->Tela.MecanicoNome = c.Mecanico ? "CARLAO" : "";
    l->InsereServicos();
    EXPECT_EQ(l->Variavel.ORDEMSERVICO, 1) << "every attempt takes an order number";
    if (*c.Erro) {
      EXPECT_EQ(m_msg.Describe(),
                std::string("ERR_OTHER [DOCUMENTOS] Não foi possível enviar a solicitação! (") + c.Erro + ")\n");
      EXPECT_EQ(DS().cdsServicosNF.RecordCount(), 0);
      EXPECT_EQ(l->Tela.CodServico, c.Codigo) << "a refused service leaves the line as typed";
    } else {
      EXPECT_EQ(Servicos("NOMEFUNCIONARIO") + ":" + Servicos("IDFUNCIONARIO"), c.Funcionario);
      EXPECT_EQ(Servicos("IDORDEM"), "1");
    }
  }
}

TEST_F(NFServicos, AServiceAddedDropsTheServicesDiscountAndOneRemovedGoesBackToTheLine)
{
  auto l = AbreNF();
  Codigo(*l, "500");
  l->InsereServicos();
  Codigo(*l, "501");
  l->Tela.MecanicoChave = 20;
  l->Tela.MecanicoNome = "CARLAO";
  l->InsereServicos();
  ASSERT_EQ(NF("VALORSERVICO"), "109,99");
  // 10,00 of discount over the two services.
  l->edValorDescServicoChange("10,00");
  l->edValorDescServicoExit();
  EXPECT_EQ(Servicos("DESCONTO_RATEIO"), "9,09,0,91");
  EXPECT_EQ(NF("VALORTOTAL"), "99,99");
  EXPECT_EQ(l->Tela.PercentualDescServico, "9,09");
  // A discount at the document's total is refused.
  m_msg.Shown.clear();
  l->edValorDescServicoChange("109,99");
  EXPECT_EQ(m_msg.Describe(), "INF_OTHER [DOCUMENTOS] Desconto não pode ser maior que o total da nota! ()\n");
  EXPECT_EQ(NF("VALORDESCONTOS_SERV"), "10");
  l->edValorDescServicoChange("10,00");
  // A third service clears it.
  Codigo(*l, "500");
  l->InsereServicos();
  EXPECT_EQ(NF("VALORDESCONTOS_SERV"), "0");
  EXPECT_EQ(Servicos("DESCONTO_RATEIO"), "0,0,0");
  EXPECT_EQ(NF("VALORTOTAL"), "209,99");
  EXPECT_EQ(l->Tela.ValorDescServico, "0,00");

  // The second service removed: back into the line with its employee; payments dropped.
  for (db::ClientDataSet* cds : {&DS().cdsOperacaoNF, &DS().cdsFaturaNF}) {
    cds->Append();
    cds->Post();
  }
  DS().cdsServicosNF.SetRecNo(2);
  l->dbgServicoDblClick("DESCRICAO");
  EXPECT_EQ(DS().cdsServicosNF.RecordCount(), 3) << "only the Apagar column removes";
  l->dbgServicoDblClick("IDFUNCIONARIO");
  EXPECT_EQ(Servicos("CODIGOSERVICO"), "500,500");
  EXPECT_EQ(Linha(*l), "501|ALINHAMENTO|1,00|9,99|9,99");
  EXPECT_EQ(l->Tela.MecanicoChave, 20);
  EXPECT_EQ(l->Variavel.ORDEMSERVICO, 2);
  EXPECT_EQ(DS().cdsOperacaoNF.RecordCount() + DS().cdsFaturaNF.RecordCount(), 0);
  EXPECT_EQ(NF("VALORTOTAL"), "200");
  EXPECT_EQ(l->Tela.Foco, "edCodServico");
}

} // namespace

// The screen into the invoice's header: the vehicle lines stand once in the observation however
// often the document is validated; typed numbers lose their thousands dots and a letter is refused;
// the volumes take the items' quantities and units from a net weight on; the seller follows the
// company's setting; the fiscal date follows the kind; a supplier's access key gives the number,
// series, model and supplier.

#include "invoices/tests/uNFTributosTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace nf_test;

namespace {

class NFTelaValores : public TNFTributosBase {
protected:
  std::unique_ptr<TfrmNFLogic> Abre(TTipoDocumento tipo)
  {
    auto l = std::make_unique<TfrmNFLogic>(Contexto());
    l->TipoDocumento = tipo;
    l->FormShow();
    l->dbedNomePessoaChange("CLIENTE DIVERSOS");
    return l;
  }
  // A valid access key of an NF-e of supplier CNPJ 11222333000181, model 55, series 001, number 1234.
  static std::string Chave()
  {
    const std::string sem = "4124011122233300018155001000001234112345678";
    int digito = 0;
    EXPECT_TRUE(CalcularDigitoChave(sem, digito));
    return sem + std::to_string(digito);
  }
};

TEST_F(NFTelaValores, TheVehicleLinesStandOnceHoweverOftenTheDocumentIsValidated)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  db::ClientDataSet& nf = DS().cdsNF;
  nf.FieldByName("OBSERVACAO").AsString("  entregar pela manhã ");
  nf.FieldByName("COMB_PLACA").AsString("ABC-1 234");
  nf.FieldByName("COMB_KMPLACA").AsInteger(1500);
  const std::string esperado = "ENTREGAR PELA MANHÃ\r\nVeículo: ABC1234\r\nKM Veículo: 1500";
  l->BuscaValoresDaTela();
  EXPECT_EQ(NF("COMB_PLACA"), "ABC1234");
  EXPECT_EQ(NF("OBSERVACAO"), esperado);
  l->BuscaValoresDaTela();
  l->BuscaValoresDaTela();
  EXPECT_EQ(NF("OBSERVACAO"), esperado) << "validated three times";
  // Another plate and no kilometres: the lines of now, once.
  nf.FieldByName("COMB_PLACA").AsString("XYZ9876");
  nf.FieldByName("COMB_KMPLACA").AsInteger(0);
  l->BuscaValoresDaTela();
  EXPECT_EQ(NF("OBSERVACAO"), "ENTREGAR PELA MANHÃ\r\nVeículo: XYZ9876");
  // Without a typed observation the lines stand alone, once.
  nf.FieldByName("OBSERVACAO").AsString("");
  l->BuscaValoresDaTela();
  l->BuscaValoresDaTela();
  EXPECT_EQ(NF("OBSERVACAO"), "\r\nVeículo: XYZ9876");
  // A supplier's entry keeps its observation as typed.
  m_dataSets = std::make_unique<TdmDataSets>();
  auto e = Abre(TTipoDocumento::tdEntradaTerceiros);
  e->Tela.DocumentoTexto = e->Tela.SerieTexto = "1";
  DS().cdsNF.FieldByName("COMB_PLACA").AsString("ABC1234");
  e->BuscaValoresDaTela();
  EXPECT_EQ(NF("OBSERVACAO"), "");
}

// The PAF-ECF counter's NF-e leads its observation with the file list's MD5, once.
TEST_F(NFTelaValores, ThePafIdentificationLeadsTheObservationOnce)
{
  m_dm->PARAM_MD5 = "0123ABCD";
  auto l = std::make_unique<TfrmNFLogic>(Contexto(cadastro_test::kUsuarioTotal, "MorvPAF"));
  l->TipoDocumento = TTipoDocumento::tdSaida;
  l->FormShow();
  l->dbedNomePessoaChange("CLIENTE DIVERSOS");
  l->DefineModelo("55");
  DS().cdsNF.FieldByName("OBSERVACAO").AsString("pedido 12");
  l->BuscaValoresDaTela();
  l->BuscaValoresDaTela();
  EXPECT_EQ(NF("OBSERVACAO"), "MD5: 0123ABCDPEDIDO 12");
}

TEST_F(NFTelaValores, TypedNumbersLoseTheirDotsAndALetterIsRefused)
{
  struct TCaso {
    const char* Documento;
    const char* Serie;
    const char* Pessoa;
    const char* Esperado;  // DOCUMENTO|SERIE|IDPESSOAS, or the refusal's text in part
  };
  const TCaso casos[] = {
      {"1.234", "1", "0", "1234|1|0"},
      {"12.345.678", "001", "30", "12345678|1|30"},
      {"12A", "1", "0", "12A"},
      {"10", "1X", "0", "1X"},
      {"10", "1", "3O", "3O"},
  };
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, FORNECEDOR, CIDADE) VALUES (30, 'FORNECEDORA LTDA', 1, 1, "
      "(SELECT MIN(CODIGO) FROM CIDADE))");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Documento + std::string(" ") + c.Serie + " " + c.Pessoa);
    m_dataSets = std::make_unique<TdmDataSets>();
    auto l = Abre(TTipoDocumento::tdEntradaTerceiros);
    l->Tela.DocumentoTexto = c.Documento;
    l->Tela.SerieTexto = c.Serie;
    l->Tela.PessoaCodigo = c.Pessoa;
    try {
      l->BuscaValoresDaTela();
      EXPECT_EQ(NF("DOCUMENTO") + "|" + NF("SERIE") + "|" + NF("IDPESSOAS"), c.Esperado);
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Esperado), std::string::npos) << e.what();
    }
    // The validation reports it in its dialog and refuses.
    m_msg.Shown.clear();
    const bool valida = l->ValidaNF();
    if (std::string(c.Esperado).find('|') == std::string::npos) {
      EXPECT_FALSE(valida);
      ASSERT_FALSE(m_msg.Shown.empty());
      EXPECT_EQ(m_msg.Shown.back().Mensagem, "Erro na validação dos dados do documento");
      EXPECT_NE(m_msg.Shown.back().Detalhes.find(c.Esperado), std::string::npos) << m_msg.Shown.back().Detalhes;
    }
  }
}

TEST_F(NFTelaValores, TheVolumesTakeTheItemsQuantitiesAndUnitsFromANetWeightOn)
{
  Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('KG', 'QUILO')");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ATIVO, UNSAIDA) VALUES (301, 'ARAME', 10, 1, 'KG')");
  struct TCaso {
    const char* Nome;
    const char* Liquido;
    const char* Bruto;
    const char* Quantidade;
    const char* Especie;
    const char* Esperado;  // PESOLVOLUME|PESOBVOLUME|QUANTIDADEVOLUME|ESPECIEVOLUME
  };
  const TCaso casos[] = {
      {"no net weight leaves them as typed", "0", "0", "0", "", "0|0|0|"},
      {"a net weight fills the gross weight, the quantity and the units", "12,5", "0", "0", "", "12,5|12,5|6|UN\\KG\\UN"},
      {"what was typed stays", "12,5", "14", "2", "CAIXA", "12,5|14|2|CAIXA"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    m_dataSets = std::make_unique<TdmDataSets>();
    auto l = Abre(TTipoDocumento::tdSaida);
    for (const auto& [produto, quantidade] : {std::pair{300, "1"}, std::pair{301, "2"}, std::pair{300, "3"}}) {
      Item(DS(), produto, quantidade, "10");
      DS().cdsProdutosNF.Post();
    }
    db::ClientDataSet& nf = DS().cdsNF;
    nf.FieldByName("PESOLVOLUME").AsCurrency(StrToCurr(c.Liquido));
    nf.FieldByName("PESOBVOLUME").AsCurrency(StrToCurr(c.Bruto));
    nf.FieldByName("QUANTIDADEVOLUME").AsCurrency(StrToCurr(c.Quantidade));
    nf.FieldByName("ESPECIEVOLUME").AsString(c.Especie);
    l->BuscaValoresDaTela();
    auto valor = [&](const char* campo) { return CurrToStr(ValorCampo(nf, campo)); };
    EXPECT_EQ(valor("PESOLVOLUME") + "|" + valor("PESOBVOLUME") + "|" + valor("QUANTIDADEVOLUME") + "|" +
                  NF("ESPECIEVOLUME"),
              c.Esperado);
  }
}

TEST_F(NFTelaValores, TheSellerFollowsTheSettingAndTheFiscalDateTheKind)
{
  struct TCaso {
    const char* Nome;
    TTipoDocumento Tipo;
    int Preenche;      // G_PREENCHEVENDEDOR
    int Vendedor;      // IDVENDEDOR before
    const char* Esperado;  // IDVENDEDOR|DATAFISCAL is the issue (E) or the entry (N) date
  };
  const TCaso casos[] = {
      {"the setting on and a seller of the list", TTipoDocumento::tdSaida, 1, 10, "10|E"},
      {"the setting on and a seller not in the list", TTipoDocumento::tdSaida, 1, 99, "0|E"},
      {"the setting off keeps any seller", TTipoDocumento::tdSaida, 0, 99, "99|E"},
      {"an own entry dates by its entry", TTipoDocumento::tdEntradaPropria, 0, 10, "10|N"},
      {"a return of an entry dates by its issue", TTipoDocumento::tdDevolucaoEntrada, 0, 10, "10|E"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Config("G_PREENCHEVENDEDOR = " + std::to_string(c.Preenche) + ", NFE_MUDADATAEMISSAO = 1");
    m_dataSets = std::make_unique<TdmDataSets>();
    auto l = Abre(c.Tipo);
    db::ClientDataSet& nf = DS().cdsNF;
    nf.FieldByName("IDVENDEDOR").AsInteger(c.Vendedor);
    nf.FieldByName("DATAEMISSAO").AsDateTime(EncodeDate(2024, 3, 1));
    nf.FieldByName("DATAENTRADA").AsDateTime(EncodeDate(2024, 3, 5));
    l->BuscaValoresDaTela();
    const TDateTime fiscal = nf.FieldByName("DATAFISCAL").AsDateTime();
    EXPECT_EQ(NF("IDVENDEDOR") + "|" + (fiscal == EncodeDate(2024, 3, 1) ? "E" : fiscal == EncodeDate(2024, 3, 5) ? "N" : "?"),
              c.Esperado);
  }
}

TEST_F(NFTelaValores, ASuppliersAccessKeyGivesNumberSeriesModelAndSupplier)
{
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, FORNECEDOR, CIDADE, CPFCNPJ) VALUES (30, 'FORNECEDORA LTDA', 1, 1, "
      "(SELECT MIN(CODIGO) FROM CIDADE), '11222333000181')");
  auto l = Abre(TTipoDocumento::tdEntradaTerceiros);
  DS().cdsNF.FieldByName("CHAVENFE").AsString(Chave());
  l->BuscaDadosNFE();
  EXPECT_EQ(l->Tela.DocumentoTexto + "|" + NF("DOCUMENTO") + "|" + l->Tela.SerieTexto + "|" + NF("SERIE") + "|" +
                NF("MODELO") + "|" + l->Tela.PessoaCodigo,
            "000001234|1234|001|1|55|30");
  // A wrong check digit is refused and changes nothing.
  m_dataSets = std::make_unique<TdmDataSets>();
  auto e = Abre(TTipoDocumento::tdEntradaTerceiros);
  std::string errada = Chave();
  errada.back() = errada.back() == '9' ? '0' : static_cast<char>(errada.back() + 1);
  DS().cdsNF.FieldByName("CHAVENFE").AsString(errada);
  const std::string antes = e->Tela.DocumentoTexto;
  m_msg.Shown.clear();
  e->BuscaDadosNFE();
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Chave Inválida!");
  EXPECT_EQ(e->Tela.Foco, "dbedChave");
  EXPECT_EQ(e->Tela.DocumentoTexto, antes);
  // The same valid key on an exit does nothing.
  m_dataSets = std::make_unique<TdmDataSets>();
  auto s = Abre(TTipoDocumento::tdSaida);
  DS().cdsNF.FieldByName("CHAVENFE").AsString(Chave());
  const std::string documento = NF("DOCUMENTO");
  s->BuscaDadosNFE();
  EXPECT_EQ(NF("DOCUMENTO"), documento);
}

} // namespace

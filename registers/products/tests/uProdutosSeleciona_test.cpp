// The pick handed to each calling screen: a fake screen records what the picker wrote, focused and
// called, in order, for the callers of the products and of the services, the sales counter's quantity
// prefix, its item cancel, the grade parents that go through the similar-products form, and the
// inactive product that keeps the picker open.

#include "registers/products/uProdutosSeleciona.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using produtos::TTipoBusca;
using produtos::TTipoRetorno;

namespace {

// A calling screen: controls and fields by name, and a log of what the picker did to it.
class TTelaFalsa : public IRecebeProduto {
public:
  std::map<std::string, Variant, std::less<>> Valores;
  std::map<std::string, Variant, std::less<>> Respostas;  // results of routines
  std::vector<std::string> Log;

  Variant Le(std::string_view nome) const override
  {
    const auto it = Valores.find(nome);
    return it == Valores.end() ? Variant() : it->second;
  }
  void Escreve(std::string_view nome, const Variant& valor) override
  {
    Valores[std::string(nome)] = valor;
    Log.push_back(std::string(nome) + "=" + (valor.IsNull() ? "null" : valor.AsString()));
  }
  bool Visivel(std::string_view nome) const override { return nome != "gbCustosPreco"; }
  void Foca(std::string_view nome) override { Log.push_back("foco " + std::string(nome)); }
  Variant Chama(std::string_view nome, const std::vector<Variant>& args) override
  {
    std::string s = std::string(nome) + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + (args[i].IsNull() ? "null" : args[i].AsString());
    Log.push_back(s + ")");
    const auto it = Respostas.find(nome);
    return it == Respostas.end() ? Variant() : it->second;
  }
  std::string Texto() const
  {
    std::string s;
    for (const std::string& l : Log) s += (s.empty() ? "" : "; ") + l;
    return s;
  }
};

class TMensagemGravada : public IMensagem {
public:
  int MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string&, const std::string&) override
  {
    Mostradas.push_back(std::string(eMSGName(tipo)) + " " + mensagem);
    return MsgSemResposta;
  }
  void GravaLog(const std::string&, const std::string&, const std::string&) override {}
  std::vector<std::string> Mostradas;
};

class TSimilaresFalso : public IFormSimilares {
public:
  explicit TSimilaresFalso(std::vector<std::string>& log, bool abre) : m_log(log), m_abre(abre) {}
  void DefineTipo(int tipo) override { m_log.push_back("similares tipo " + std::to_string(tipo)); }
  bool AbreTela(int codigo, const std::string& descricao) override
  {
    m_log.push_back("similares AbreTela(" + std::to_string(codigo) + "," + descricao + ")");
    return m_abre;
  }
  void ShowModal() override { m_log.push_back("similares ShowModal"); }

private:
  std::vector<std::string>& m_log;
  bool m_abre;
};

TEntregaProduto Produto(TTipoRetorno r, std::string tipo = "P", TTipoBusca busca = TTipoBusca::tbproNenhum)
{
  TEntregaProduto e;
  e.TipoRetorno = r;
  e.TipoProduto = std::move(tipo);
  e.TipoBusca = busca;
  e.Linha = {{"CODIGO", Variant(42)},          {"DESCRICAO", Variant("CAFE 500G")}, {"ATIVO", Variant(1)},
             {"CODIGOGERENCIAL", Variant("C-42")}, {"CODIGOBARRAS", Variant("7890000000420")},
             {"UNIDADE", Variant("CX")},        {"UNIDADEENTRADA", Variant("UN")}, {"FATOR", Variant(12)},
             {"CST_CODIGO", Variant("060")}};
  e.PrecoTexto = "18,90";
  e.Ordem1 = 2;
  return e;
}

TEST(ProdutosSeleciona, EachCallerReceivesThePickAsItTakesIt)
{
  struct Caso {
    const char* nome;
    TEntregaProduto entrega;
    std::map<std::string, Variant, std::less<>> antes;  // the screen's controls before the pick
    const char* feito;
  };
  TEntregaProduto semGerencial = Produto(TTipoRetorno::trpAjuste);
  semGerencial.Ordem1 = 1;
  TEntregaProduto pdvCodigo = Produto(TTipoRetorno::trpPDV);
  pdvCodigo.Ordem1 = 0;
  TEntregaProduto pdvCurto = Produto(TTipoRetorno::trpPDV);
  pdvCurto.Linha["CODIGOBARRAS"] = Variant("789");
  const Caso casos[] = {
      {"nota de saída", Produto(TTipoRetorno::trpNFProdutoSaida), {}, "dbedCodigoProduto=42; foco dbedQntProduto"},
      {"nota de entrada, serviço", Produto(TTipoRetorno::trpNFProdutoEntrada, "S"), {},
       "edCodServico=42; foco edQuantidadeServico"},
      {"importação de XML", Produto(TTipoRetorno::trpImportaXML), {},
       "CODIGOEMPRESA=C-42; IDPRODUTO=42; DESCRICAO=CAFE 500G; UNIDADE_ENTRADA=CX; UNIDADE_SAIDA=UN; FATOR_CAD=12; Post()"},
      {"etiqueta", Produto(TTipoRetorno::trpEtiqueta), {},
       "dbedCodigoProduto=42; dbedDescricaoProduto=CAFE 500G; VAR_IDPRODUTO=42"},
      {"ajuste de preço sem o grupo de custos", Produto(TTipoRetorno::trpAjustePreco), {},
       "dbedCodigoProduto=C-42; varIDProduto=42; dbedDescricaoProduto=CAFE 500G; varCST_CODIGO=060; "
       "PesquisaProduto(42,False); foco dbedValor"},
      {"pré-venda", Produto(TTipoRetorno::trpDAV), {}, "dbedCodigoProduto=42; foco dbedQntProduto"},
      {"pré-venda, medicamento", Produto(TTipoRetorno::trpDAV, "P", TTipoBusca::tbproVacinas), {},
       "edMedicamentoCodigo=42; edMedicamentoDescricao=CAFE 500G"},
      {"pré-venda, exame", Produto(TTipoRetorno::trpDAV, "S", TTipoBusca::tbproExames), {},
       "edExameCodigo=42; edExameDescricao=CAFE 500G"},
      {"pré-venda, serviço", Produto(TTipoRetorno::trpDAV, "S"), {}, "edCodServico=42; foco edQuantidadeServico"},
      {"ajuste de estoque (código gerencial com PROD_ORDEM1 < 2 é o código)", semGerencial, {},
       "dbedCodigoProduto=42; varIDProduto=42; dbedDescricaoProduto=CAFE 500G; PesquisaProduto(42,False); foco dbedNovo"},
      {"comanda vazia", Produto(TTipoRetorno::trpComanda), {}, "edPesquisaProduto=1*42; foco edPesquisaProduto"},
      {"comanda com quantidade", Produto(TTipoRetorno::trpComanda), {{"edPesquisaProduto", Variant("3*")}},
       "edPesquisaProduto=3*42; foco edPesquisaProduto"},
      {"industrialização", Produto(TTipoRetorno::trpIndustriMaterial), {}, "dbedCodigoProduto=42; foco dbedQuantidade"},
      {"material", Produto(TTipoRetorno::trpMaterial), {}, "edProdPrincipal=42; foco edQuantidade"},
      {"consumo", Produto(TTipoRetorno::trpConsumo), {},
       "dbedCodigoProduto=42; dbedDescricaoProduto=CAFE 500G; foco edQuantidade"},
      {"abre comanda", Produto(TTipoRetorno::trpAbreComanda), {},
       "dbedCodigoProduto=42; dbedValorTotalProduto=18,90; dbedDescricaoProduto=CAFE 500G; foco btnAddProduto"},
      {"PAF-ECF", Produto(TTipoRetorno::trpPAFPDV), {},
       "VarGrade=0; edPesquisaProduto=42; PesquisaProduto(P); Seleciona()"},
      {"transferência", Produto(TTipoRetorno::trTransfEstoque), {},
       "dbedCodigoProduto=42; dbedDescricaoProduto=CAFE 500G; foco edTransferencia"},
      {"PDV: a quantidade 3* fica e o código de barras vem depois", Produto(TTipoRetorno::trpPDV),
       {{"edCodProduto", Variant("3*999")}},
       "VarGrade=0; edCodProduto=3*7890000000420; PesquisaProduto(True); LancaPacote(42,3*7890000000420); "
       "SelecionaProduto(False)"},
      {"PDV: sem quantidade, o código (PROD_ORDEM1 < 2)", pdvCodigo, {{"edCodProduto", Variant("abc")}},
       "VarGrade=0; edCodProduto=42; PesquisaProduto(True); LancaPacote(42,42); SelecionaProduto(False)"},
      {"PDV: código de barras curto dá o gerencial", pdvCurto, {},
       "VarGrade=0; edCodProduto=C-42; PesquisaProduto(True); LancaPacote(42,C-42); SelecionaProduto(False)"},
      {"animais", Produto(TTipoRetorno::trpAnimais), {}, "edMedicamentoCodigo=42; edMedicamentoDescricao=CAFE 500G"},
      {"animais, exame", Produto(TTipoRetorno::trpAnimais, "S", TTipoBusca::tbproExames), {},
       "edExameCodigo=42; edExameDescricao=CAFE 500G"},
      {"receitas", Produto(TTipoRetorno::trpReceitas, "P", TTipoBusca::tbproVacinas), {},
       "edMedicamentoCodigo=42; edMedicamentoDescricao=CAFE 500G"},
      {"lista de preço", Produto(TTipoRetorno::trpListaPreco), {},
       "edCodProduto=42; edDescricaoProduto=CAFE 500G; edValor=18,90"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TTelaFalsa tela;
    tela.Valores = c.antes;
    TMensagemGravada msg;
    EXPECT_TRUE(EntregaProduto(c.entrega, tela, msg, {}));
    EXPECT_EQ(tela.Texto(), c.feito);
    EXPECT_TRUE(msg.Mostradas.empty());
  }
}

TEST(ProdutosSeleciona, TheCounterCancelsTheItemOfTheProductWhileCancelling)
{
  struct Caso {
    bool pelaOrdem;
    bool apagou;
    const char* feito;
  };
  const Caso casos[] = {
      {true, true, "VarGrade=0; edCodProduto=7890000000420; PesquisaProduto(True); LocalizaItem(42); DeletaItem(42,7); RecalculaNF()"},
      {false, true, "VarGrade=0; edCodProduto=7890000000420; PesquisaProduto(True); DeletaItem(42,-1); RecalculaNF()"},
      {false, false, "VarGrade=0; edCodProduto=7890000000420; PesquisaProduto(True); DeletaItem(42,-1)"},
  };
  for (const Caso& c : casos) {
    TEntregaProduto e = Produto(TTipoRetorno::trpPDV);
    e.CancelaPelaOrdem = c.pelaOrdem;
    TTelaFalsa tela;
    tela.Valores["Cancela"] = Variant(true);
    tela.Respostas["LocalizaItem"] = Variant(7);
    tela.Respostas["DeletaItem"] = Variant(c.apagou);
    TMensagemGravada msg;
    EXPECT_TRUE(EntregaProduto(e, tela, msg, {}));
    EXPECT_EQ(tela.Texto(), c.feito);
  }
}

TEST(ProdutosSeleciona, GradeParentsGoThroughTheSimilarProductsForm)
{
  struct Caso {
    TTipoRetorno retorno;
    bool abre;
    bool fecha;
    const char* feito;
    const char* mensagem;
  };
  const Caso casos[] = {
      {TTipoRetorno::trpNFProdutoSaida, true, true,
       "similares tipo 1; similares AbreTela(42,CAFE 500G); similares tipo 2; varIDPRODUTOGRADEPACOTE=42; similares ShowModal",
       ""},
      {TTipoRetorno::trpDAV, true, true,
       "similares tipo 1; similares AbreTela(42,CAFE 500G); similares tipo 6; varIDPRODUTOGRADEPACOTE=42; similares ShowModal",
       ""},
      {TTipoRetorno::trpNFProdutoEntrada, false, false, "similares tipo 1; similares AbreTela(42,CAFE 500G)",
       "ERR_OTHER Erro ao buscar similares"},
      {TTipoRetorno::trpEtiqueta, true, true, "similares tipo 10; similares ShowModal", ""},
  };
  for (const Caso& c : casos) {
    TEntregaProduto e = Produto(c.retorno);
    e.GradePai = true;
    TTelaFalsa tela;
    TMensagemGravada msg;
    const bool abre = c.abre;
    EXPECT_EQ(EntregaProduto(e, tela, msg,
                             [&] { return std::make_unique<TSimilaresFalso>(tela.Log, abre); }),
              c.fecha);
    EXPECT_EQ(tela.Texto(), c.feito);
    EXPECT_EQ(msg.Mostradas.empty() ? std::string() : msg.Mostradas.front(), c.mensagem);
  }
}

TEST(ProdutosSeleciona, AnInactiveProductKeepsThePickerOpen)
{
  for (const Variant& ativo : {Variant(0), Variant()}) {
    TEntregaProduto e = Produto(TTipoRetorno::trpPDV);
    e.Linha["ATIVO"] = ativo;
    TTelaFalsa tela;
    TMensagemGravada msg;
    EXPECT_FALSE(EntregaProduto(e, tela, msg, {}));
    EXPECT_EQ(tela.Texto(), "");
    EXPECT_EQ(msg.Mostradas, std::vector<std::string>{"ERR_OTHER Produto inativo, não pode ser selecionado!"});
  }
}

} // namespace

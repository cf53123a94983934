#include "registers/products/uProdutosSeleciona.h"

#include "platform/rtl/SysUtils.h"

using produtos::TTipoBusca;
using produtos::TTipoRetorno;

namespace {

Variant Coluna(const std::map<std::string, Variant>& linha, const char* nome)
{
  const auto it = linha.find(nome);
  return it == linha.end() ? Variant() : it->second;
}

std::string Texto(const std::map<std::string, Variant>& linha, const char* nome)
{
  const Variant v = Coluna(linha, nome);
  return v.IsNull() ? std::string() : v.AsString();
}

// The mode of the similar-products form for a grade parent of each sale screen.
int TipoSimilaresDaVenda(TTipoRetorno r)
{
  switch (r) {
  case TTipoRetorno::trpDAV: return 6;
  case TTipoRetorno::trpPDV: return 9;
  case TTipoRetorno::trpPAFPDV: return 5;
  default: return 2;
  }
}

// The grade parent's way: the similar-products form in mode 1 with the product; the caller's mode
// and grade product set before it is shown. False when the form could not load the grade.
bool PorSimilares(const TEntregaProduto& e, IRecebeProduto& caller, IMensagem& mensagem,
                  const std::function<std::unique_ptr<IFormSimilares>()>& criaSimilares)
{
  const int codigo = Coluna(e.Linha, "CODIGO").AsInteger();
  std::unique_ptr<IFormSimilares> similares = criaSimilares ? criaSimilares() : nullptr;
  if (!similares) {
    mensagem.MostraMensagem(eMSG::ERR_OTHER, msgprodutos::ErroSimilares);
    return false;
  }
  similares->DefineTipo(1);
  if (!similares->AbreTela(codigo, Texto(e.Linha, "DESCRICAO"))) {
    mensagem.MostraMensagem(eMSG::ERR_OTHER, msgprodutos::ErroSimilares);
    return false;
  }
  similares->DefineTipo(TipoSimilaresDaVenda(e.TipoRetorno));
  caller.Escreve("varIDPRODUTOGRADEPACOTE", Variant(codigo));
  similares->ShowModal();
  return true;
}

void CodigoEDescricao(IRecebeProduto& c, const TEntregaProduto& e, const char* codigo, const char* descricao)
{
  c.Escreve(codigo, Coluna(e.Linha, "CODIGO"));
  c.Escreve(descricao, Coluna(e.Linha, "DESCRICAO"));
}

void PDV(const TEntregaProduto& e, IRecebeProduto& c)
{
  const Variant codigo = Coluna(e.Linha, "CODIGO");
  c.Escreve("VarGrade", Variant(0));
  const Variant atual = c.Le("edCodProduto");
  const std::string texto = TextoCodigoPDV(atual.IsNull() ? std::string() : atual.AsString(), e);
  c.Escreve("edCodProduto", Variant(texto));
  c.Chama("PesquisaProduto", {Variant(true)});
  const Variant cancela = c.Le("Cancela");
  if (!cancela.IsNull() && cancela.AsBoolean()) {
    Variant ordem(-1);
    if (e.CancelaPelaOrdem) {
      const Variant achada = c.Chama("LocalizaItem", {codigo});
      if (!achada.IsNull()) ordem = achada;
    }
    const Variant apagou = c.Chama("DeletaItem", {Variant(codigo.AsString()), ordem});
    if (!apagou.IsNull() && apagou.AsBoolean()) c.Chama("RecalculaNF", {});
    return;
  }
  const Variant lancou = c.Chama("LancaPacote", {codigo, Variant(texto)});
  if (lancou.IsNull() || !lancou.AsBoolean()) c.Chama("SelecionaProduto", {Variant(false)});
}

// The services register's answers; false when the caller takes a service as it takes a product.
bool Servico(const TEntregaProduto& e, IRecebeProduto& c)
{
  switch (e.TipoRetorno) {
  case TTipoRetorno::trpNFProdutoSaida:
  case TTipoRetorno::trpNFProdutoEntrada:
    c.Escreve("edCodServico", Coluna(e.Linha, "CODIGO"));
    c.Foca("edQuantidadeServico");
    return true;
  case TTipoRetorno::trpDAV:
    if (e.TipoBusca == TTipoBusca::tbproExames) {
      CodigoEDescricao(c, e, "edExameCodigo", "edExameDescricao");
    } else {
      c.Escreve("edCodServico", Coluna(e.Linha, "CODIGO"));
      c.Foca("edQuantidadeServico");
    }
    return true;
  case TTipoRetorno::trpAnimais: CodigoEDescricao(c, e, "edExameCodigo", "edExameDescricao"); return true;
  default: return false;
  }
}

} // namespace

std::string CodigoGerencialOuCodigo(const std::map<std::string, Variant>& linha, int ordem1)
{
  const std::string gerencial = Trim(Texto(linha, "CODIGOGERENCIAL"));
  return (ordem1 >= 2 && !gerencial.empty()) ? gerencial : Texto(linha, "CODIGO");
}

std::string TextoCodigoPDV(const std::string& atual, const TEntregaProduto& e)
{
  const size_t estrela = atual.find('*');
  std::string s = estrela == std::string::npos ? std::string() : atual.substr(0, estrela + 1);
  if (e.Ordem1 < 2) return s + Texto(e.Linha, "CODIGO");
  const std::string barras = Trim(Texto(e.Linha, "CODIGOBARRAS"));
  return s + (barras.size() >= 4 ? barras : CodigoGerencialOuCodigo(e.Linha, e.Ordem1));
}

bool EntregaProduto(const TEntregaProduto& e, IRecebeProduto& c, IMensagem& mensagem,
                    const std::function<std::unique_ptr<IFormSimilares>()>& criaSimilares)
{
  const Variant ativo = Coluna(e.Linha, "ATIVO");
  if (ativo.IsNull() || ativo.AsInteger() != 1) {
    mensagem.MostraMensagem(eMSG::ERR_OTHER, msgprodutos::Inativo);
    return false;
  }
  if (e.TipoProduto == "S" && Servico(e, c)) return true;

  const Variant codigo = Coluna(e.Linha, "CODIGO");
  const Variant descricao = Coluna(e.Linha, "DESCRICAO");
  const std::string gerencial = CodigoGerencialOuCodigo(e.Linha, e.Ordem1);
  switch (e.TipoRetorno) {
  case TTipoRetorno::trpNFProdutoSaida:
  case TTipoRetorno::trpNFProdutoEntrada:
    if (e.GradePai) return PorSimilares(e, c, mensagem, criaSimilares);
    c.Escreve("dbedCodigoProduto", codigo);
    if (c.Visivel("dbedQntProduto")) c.Foca("dbedQntProduto");
    return true;
  case TTipoRetorno::trpImportaXML:
    c.Escreve("CODIGOEMPRESA", Variant(gerencial));
    c.Escreve("IDPRODUTO", codigo);
    c.Escreve("DESCRICAO", descricao);
    c.Escreve("UNIDADE_ENTRADA", Coluna(e.Linha, "UNIDADE"));
    c.Escreve("UNIDADE_SAIDA", Coluna(e.Linha, "UNIDADEENTRADA"));
    c.Escreve("FATOR_CAD", Coluna(e.Linha, "FATOR"));
    c.Chama("Post", {});
    return true;
  case TTipoRetorno::trpEtiqueta:
    if (e.GradePai) {
      std::unique_ptr<IFormSimilares> similares = criaSimilares ? criaSimilares() : nullptr;
      if (!similares) {
        mensagem.MostraMensagem(eMSG::ERR_OTHER, msgprodutos::ErroSimilares);
        return false;
      }
      similares->DefineTipo(10);
      similares->ShowModal();
      return true;
    }
    CodigoEDescricao(c, e, "dbedCodigoProduto", "dbedDescricaoProduto");
    c.Escreve("VAR_IDPRODUTO", codigo);
    return true;
  case TTipoRetorno::trpAjustePreco:
    c.Escreve("dbedCodigoProduto", Variant(gerencial));
    c.Escreve("varIDProduto", codigo);
    c.Escreve("dbedDescricaoProduto", descricao);
    c.Escreve("varCST_CODIGO", Coluna(e.Linha, "CST_CODIGO"));
    c.Chama("PesquisaProduto", {codigo, Variant(false)});
    c.Foca(c.Visivel("gbCustosPreco") ? "dbedCustoMedio" : "dbedValor");
    return true;
  case TTipoRetorno::trpDAV:
    if (e.GradePai) return PorSimilares(e, c, mensagem, criaSimilares);
    if (e.TipoBusca == TTipoBusca::tbproVacinas) {
      CodigoEDescricao(c, e, "edMedicamentoCodigo", "edMedicamentoDescricao");
      return true;
    }
    c.Escreve("dbedCodigoProduto", codigo);
    if (c.Visivel("dbedQntProduto")) c.Foca("dbedQntProduto");
    return true;
  case TTipoRetorno::trpAjuste:
    c.Escreve("dbedCodigoProduto", Variant(gerencial));
    c.Escreve("varIDProduto", codigo);
    c.Escreve("dbedDescricaoProduto", descricao);
    c.Chama("PesquisaProduto", {codigo, Variant(false)});
    c.Foca("dbedNovo");
    return true;
  case TTipoRetorno::trpComanda: {
    const Variant atual = c.Le("edPesquisaProduto");
    const std::string texto = atual.IsNull() ? std::string() : atual.AsString();
    c.Escreve("edPesquisaProduto",
              Variant(texto.find('*') != std::string::npos ? texto + codigo.AsString() : "1*" + codigo.AsString()));
    c.Foca("edPesquisaProduto");
    return true;
  }
  case TTipoRetorno::trpIndustriMaterial:
    c.Escreve("dbedCodigoProduto", codigo);
    c.Foca("dbedQuantidade");
    return true;
  case TTipoRetorno::trpMaterial:
    c.Escreve("edProdPrincipal", codigo);
    c.Foca("edQuantidade");
    return true;
  case TTipoRetorno::trpConsumo:
    CodigoEDescricao(c, e, "dbedCodigoProduto", "dbedDescricaoProduto");
    c.Foca("edQuantidade");
    return true;
  case TTipoRetorno::trpAbreComanda:
    c.Escreve("dbedCodigoProduto", codigo);
    c.Escreve("dbedValorTotalProduto", Variant(e.PrecoTexto));
    c.Escreve("dbedDescricaoProduto", descricao);
    c.Foca("btnAddProduto");
    return true;
  case TTipoRetorno::trpPAFPDV:
    c.Escreve("VarGrade", Variant(0));
    c.Escreve("edPesquisaProduto", codigo);
    c.Chama("PesquisaProduto", {Variant("P")});
    c.Chama("Seleciona", {});
    return true;
  case TTipoRetorno::trTransfEstoque:
    CodigoEDescricao(c, e, "dbedCodigoProduto", "dbedDescricaoProduto");
    c.Foca("edTransferencia");
    return true;
  case TTipoRetorno::trpPDV: PDV(e, c); return true;
  case TTipoRetorno::trpAnimais:
  case TTipoRetorno::trpReceitas: CodigoEDescricao(c, e, "edMedicamentoCodigo", "edMedicamentoDescricao"); return true;
  case TTipoRetorno::trpListaPreco:
    CodigoEDescricao(c, e, "edCodProduto", "edDescricaoProduto");
    c.Escreve("edValor", Variant(e.PrecoTexto));
    return true;
  default: return true;
  }
}

#include "sales/documents/uGravaDocumento.h"

#include "sales/documents/uCopiaLinha.h"
#include "sales/documents/uNumeracaoDocumento.h"

#include "core/persistence/uClassNF.h"
#include "core/persistence/uClassNF_PRODUTOS.h"
#include "core/persistence/uClassNF_SERVICOS.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool Ativo(db::ClientDataSet& cds)
{
  return cds.Active() && !cds.IsEmpty();
}

// The header's rules beyond the plain copy, on a row already copied from the sale.
void AplicaRegrasCabecalho(const TGravacaoDocumento& g, TNF& nf)
{
  AnulaColunas({&nf.VALORCONSUMO, &nf.VALORENERGIA, &nf.DATA_ATUALIZACAO, &nf.DATAMANIFESTO, &nf.STATUSMANIFESTO,
                &nf.EVENTOMANIFESTO, &nf.XEVENTOMANIFESTO, &nf.PROTOCOLOMANIFESTO, &nf.BLOQ_CLIENTEBLOQUEADO,
                &nf.BLOQ_PARCELAABAIXO, &nf.BLOQ_PARCELAACIMA, &nf.BLOQ_DESCONTOCLIENTE, &nf.BLOQ_DESCONTOTOTAL,
                &nf.XMOTIVO, &nf.IDNFWEB, &nf.SINCRONIZADO, &nf.XML, &nf.CRT, &nf.ENTREGAFUTURA, &nf.VALORFORA});
  nf.STATUS.SetValue("");
  nf.IDLOCALESTOQUE.SetValue(g.LocalEstoque);
  if (ConfigInteiro(g.Config, "PDV_UTILIZACOUVERT") != 1) {
    nf.COUVERT.SetValue(Currency());
    nf.QUANTIDADECOUVERT.SetValue(0);
    nf.VALORUNIT_COUVERT.SetValue(Currency());
  }
  const std::string mensagem = ConfigTexto(g.Config, "MSG_NOTAFISCAL");
  if (ConfigInteiro(g.Config, "NFE_OBSPERSONALEDITAVEL") == 0 && !Trim(mensagem).empty())
    nf.OBSERVACAO.SetValue(Trim(nf.OBSERVACAO.Value() + " " + mensagem));
}

} // namespace

int GravaNF(const TGravacaoDocumento& g, db::ClientDataSet& cdsNF, TDateTime agora, bool tomaNumero)
{
  try {
    ExigeTransacao(g.Conexao, "GravaNF");
    // The sale is usually a row being inserted, not yet among the dataset's rows.
    const bool emEdicao = cdsNF.State() == db::TDataSetState::dsInsert || cdsNF.State() == db::TDataSetState::dsEdit;
    if (!emEdicao && !Ativo(cdsNF)) throw Exception("nenhum documento para gravar");
    const Variant hoje(DateOf(agora));
    const Variant hora(TimeOf(agora));
    EscreveNoCampo(cdsNF, "DATAEMISSAO", hoje);
    EscreveNoCampo(cdsNF, "DATAENTRADA", hoje);
    EscreveNoCampo(cdsNF, "HORA", hora);
    EscreveNoCampo(cdsNF, "HORASAIDA", hora);

    TNF nf(&g.Conexao);
    CopiaLinha(cdsNF, nf, TNuloNaCopia::Zero);
    // The sale may lack the date and time fields: the row takes them all the same.
    nf.DATAEMISSAO.SetValue(DateOf(agora));
    nf.DATAENTRADA.SetValue(DateOf(agora));
    nf.HORA.SetValue(TimeOf(agora));
    nf.HORASAIDA.SetValue(TimeOf(agora));
    AplicaRegrasCabecalho(g, nf);

    const int codigo = GeraIdNF(g.Conexao);
    nf.CODIGO.SetValue(codigo);
    if (tomaNumero) {
      const int documento = TomaNumeroModelo(g.Conexao, nf.IDMODELO.Value(), nf.AMBIENTE.Value(), nf.DOCUMENTO.Value());
      nf.DOCUMENTO.SetValue(documento);
      EscreveNoCampo(cdsNF, "DOCUMENTO", Variant(documento));
    }
    nf.Insert(1);
    return codigo;
  } catch (const std::exception& e) {
    throw Exception(std::string("Erro ao gravar documento. Detalhe: ") + e.what());
  }
}

int NumeraNF(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsNF)
{
  try {
    ExigeTransacao(g.Conexao, "NumeraNF");
    const int proposto = InteiroDoCampo(cdsNF, "DOCUMENTO");
    // The row gets the number in the statement that takes it: one trip while the model is held.
    const int documento =
        TomaNumeroModelo(g.Conexao, InteiroDoCampo(cdsNF, "IDMODELO"), InteiroDoCampo(cdsNF, "AMBIENTE"), proposto, idnf);
    if (documento != proposto) EscreveNoCampo(cdsNF, "DOCUMENTO", Variant(documento));
    return documento;
  } catch (const std::exception& e) {
    throw Exception(std::string("Erro ao gravar documento. Detalhe: ") + e.what());
  }
}

std::vector<db::TFieldDef> CamposFichas()
{
  using db::TFieldType;
  return {{"CODIGO", TFieldType::ftInteger},
          {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
          {"VLUNIT", TFieldType::ftBCD, 0, 4},
          {"VLTOTAL", TFieldType::ftBCD, 0, 4},
          {"VLDESC", TFieldType::ftBCD, 0, 4}};
}

TItensGravados GravaNF_Produtos(const TGravacaoDocumento& g, int idnf, bool atualizaEstoque,
                                db::ClientDataSet& cdsProdutosNF, db::ClientDataSet& fichas)
{
  TItensGravados gravados;
  try {
    ExigeTransacao(g.Conexao, "GravaNF_Produtos");
    fichas.CreateDataSet(CamposFichas());
    if (!Ativo(cdsProdutosNF)) return gravados;
    const bool imprimeFicha = ConfigInteiro(g.Config, "IMPRIMEFICHA") == 1;
    TNF_PRODUTOS item(&g.Conexao);
    // The dataset's field of each column is found once for all the lines.
    const std::vector<const db::TClientField*> campos = CamposDaCopia(cdsProdutosNF, item);
    for (cdsProdutosNF.First(); !cdsProdutosNF.Eof(); cdsProdutosNF.Next()) {
      if (InteiroDoCampo(cdsProdutosNF, "CANCELADOITEM") != 0) continue;
      // One row object for every line, emptied first: no line inherits a column of the one before.
      item.InitFields();
      CopiaLinha(campos, item, TNuloNaCopia::Nulo);
      AnulaColunas({&item.BLOQ_ESTOQUE, &item.BLOQ_DESCONTO, &item.BLOQ_VALIDADE, &item.IDNFPRODUTOSWEB,
                    &item.SINCRONIZADO, &item.VALORUNATUAL, &item.VALORFORA, &item.IDTRIBUTACAOITENS,
                    &item.CODIGOBENEFICIO, &item.CALCULO1_M2, &item.CALCULO2_M2});
      item.IDNF.SetValue(idnf);
      item.ATUALIZAESTOQUE.SetValue(atualizaEstoque ? 1 : 0);
      item.EMPRESA.SetValue(g.EmpresaLogada);
      gravados.Comissao += item.COMISSAO.Value();

      const Currency quantidade = item.QUANTIDADE.Value();
      if (imprimeFicha && InteiroDoCampo(cdsProdutosNF, "IMPRIMEFICHA") == 1) {
        // One ticket per whole unit: a fraction of a unit has none, so the loop always ends.
        for (int64_t n = quantidade.Trunc(); n > 0; --n) {
          fichas.Append();
          fichas.FieldByName("CODIGO").AsInteger(item.CODIGOPRODUTO.Value());
          fichas.FieldByName("QUANTIDADE").AsCurrency(Currency(1));
          fichas.FieldByName("VLUNIT").AsCurrency(item.VALORUNITARIO.Value());
          fichas.FieldByName("VLTOTAL")
              .AsCurrency(Currency::Divide(item.VALORTOTAL.Value(), quantidade, TRoundingMode::HalfEven));
          fichas.FieldByName("VLDESC").AsCurrency(item.DESCONTOS.Value());
          fichas.Post();
        }
      }
      gravados.Estoque.push_back({item.CODIGOPRODUTO.Value(), quantidade, item.ESTOQUEANTERIOR.Value()});
      item.Insert();
    }
  } catch (const std::exception& e) {
    if (fichas.State() != db::TDataSetState::dsBrowse) fichas.Cancel();
    throw Exception(std::string("Erro ao gravar os itens do documento. Detalhe: ") + e.what());
  }
  return gravados;
}

void GravaNF_Servicos(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsServicosNF)
{
  try {
    ExigeTransacao(g.Conexao, "GravaNF_Servicos");
    if (!Ativo(cdsServicosNF)) return;
    TNF_SERVICOS servico(&g.Conexao);
    for (cdsServicosNF.First(); !cdsServicosNF.Eof(); cdsServicosNF.Next()) {
      servico.InitFields();
      CopiaLinha(cdsServicosNF, servico, TNuloNaCopia::Nulo);
      servico.IDNF.SetValue(idnf);
      servico.EMPRESA.SetValue(g.EmpresaLogada);
      servico.Insert();
    }
  } catch (const std::exception& e) {
    throw Exception(std::string("Erro ao gravar os serviços do documento. Detalhe: ") + e.what());
  }
}

void GravaNF_LotesEMedicamentos(const TGravacaoDocumento& g, int idnf, const std::string& nomePessoa,
                                db::ClientDataSet& cdsNFProdutoControle)
{
  ExigeTransacao(g.Conexao, "GravaNF_LotesEMedicamentos");
  if (!Ativo(cdsNFProdutoControle)) return;
  for (cdsNFProdutoControle.First(); !cdsNFProdutoControle.Eof(); cdsNFProdutoControle.Next()) {
    cdsNFProdutoControle.Edit();
    cdsNFProdutoControle.FieldByName("IDEMPRESA").AsInteger(g.EmpresaLogada);
    cdsNFProdutoControle.FieldByName("IDNF").AsInteger(idnf);
    cdsNFProdutoControle.FieldByName("NOMECOMPRADOR").AsString(LeftStr(nomePessoa, 255));
    cdsNFProdutoControle.Post();
  }
  cdsNFProdutoControle.ApplyUpdates(g.Conexao.FDTransaction(), "NF_PRODUTO_CONTROLE", {"ID"});
}

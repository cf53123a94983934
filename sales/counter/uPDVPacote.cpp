// Packages at the counter: a kit entered adds its component products as items, and at closing the
// products bought in packs are repriced at their pack price with the difference noted.

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"
#include "core/screens/uRotinasGerais.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

bool Editando(const db::ClientDataSet& cds) {
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

Currency Valor(const db::Query& q, const char* campo) {
  const db::TField* f = q.FindField(campo);
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void TfrmPDVLogic::AdicionaEncontrado() {
  const int produto = InteiroCampo(fdqProdutos, "CODIGO");
  if (!LancaPacote(produto, m_tela.edQuantidadeProduto)) SelecionaProduto(false);
}

bool TfrmPDVLogic::LancaPacote(int CodProduto, const std::string& StringOriginal) {
  if (m_itens.G_USAPACOTE != 1) return false;
  bool lancou = false;
  try {
    const Currency kits = LeCaixa(StringOriginal);
    if (!Editando(cdsNF)) cdsNF.Edit();
    db::Query p(Conexao().FDConnection(), &Conexao().FDTransaction());
    p.SQL("SELECT * FROM PRODUTOS WHERE PRODUTOS.CODIGO = :CODIGO");
    p.ParamByName("CODIGO").AsInteger(CodProduto);
    p.Open();
    if (p.Eof() || p.FieldByName("PACOTE").IsNull() || p.FieldByName("PACOTE").AsInteger() != 1) return false;
    std::string gerencial = p.FieldByName("CODIGOGERENCIAL").IsNull() ? "0" : p.FieldByName("CODIGOGERENCIAL").AsString();
    gerencial = Trim(gerencial);
    if (gerencial.empty()) gerencial = std::to_string(CodProduto);

    // The components in the order the kit lists them, read whole before the first is added.
    struct TComponente {
      int Produto = 0;
      std::string Descricao;
      Currency Quantidade, PrecoPacote, Preco;
    };
    std::vector<TComponente> componentes;
    {
      db::Query c(Conexao().FDConnection(), &Conexao().FDTransaction());
      c.SQL("SELECT PP.IDPRODUTOPRODUTO, P.DESCRICAO, PP.QUANTIDADE, PP.VALORUNITARIO AS PRECOPACOTE, "
            "P.PRECO AS VALORUNITARIO, P.PACOTE FROM PRODUTO_PACOTE PP INNER JOIN PRODUTOS P ON PP.IDPRODUTOPRODUTO = "
            "P.CODIGO WHERE PP.IDPRODUTO = :PARAM");
      c.ParamByName("PARAM").AsInteger(CodProduto);
      for (c.Open(); !c.Eof(); c.Next())
        componentes.push_back({c.FieldByName("IDPRODUTOPRODUTO").AsInteger(),
                               c.FieldByName("DESCRICAO").IsNull() ? std::string() : c.FieldByName("DESCRICAO").AsString(),
                               Valor(c, "QUANTIDADE"), Valor(c, "PRECOPACOTE"), Valor(c, "VALORUNITARIO")});
    }
    if (componentes.empty()) return false;

    const bool listaAtiva = m_itens.PROD_LISTADEPRECOATIVA == 1;
    int n = 0;
    for (const TComponente& comp : componentes) {
      ++n;
      varIDPRODUTOGRADEPACOTE = CodProduto;
      EscreveAberturaCupom(false);
      if (!Editando(cdsProdutosNF)) cdsProdutosNF.Append();
      Currency u = m_itens.CAD_USAPRECOPRODPACOTE != 0 ? comp.Preco : comp.PrecoPacote;
      {
        db::Query l(Conexao().FDConnection(), &Conexao().FDTransaction());
        l.SQL(std::string("SELECT FIRST 1 LI.VALOR, LI.PERCENTUAL FROM LISTAPRECO L ") +
              (listaAtiva ? "" : "INNER JOIN PESSOAS P ON P.IDLISTAPRECO = L.ID ") +
              "INNER JOIN LISTAPRECOITENS LI ON L.ID = LI.IDLISTAPRECO WHERE LI.IDPRODUTO = :PARAM " +
              (listaAtiva ? "AND L.ATIVO = :PESSOA " : "AND P.CODIGO = :PESSOA ") + "AND L.DATA >= CURRENT_DATE");
        l.ParamByName("PARAM").AsInteger(comp.Produto);
        l.ParamByName("PESSOA").AsInteger(listaAtiva ? 1 : InteiroCampo(cdsNF, "IDPESSOAS"));
        l.Open();
        if (!l.Eof()) {
          const Currency valor = Valor(l, "VALOR"), percentual = Valor(l, "PERCENTUAL");
          if (valor > Currency() && valor < u) u = valor;
          if (percentual > Currency())
            u = Currency::Divide(Currency::Multiply(u, Currency(100) - percentual, kPar), Currency(100), kPar);
        }
      }
      const Currency quantidade = Currency::Multiply(kits, comp.Quantidade, kPar);
      Poe(cdsProdutosNF, "VALORUNITARIO", Variant(u));
      Poe(cdsProdutosNF, "QUANTIDADE", Variant(quantidade));
      Poe(cdsProdutosNF, "VALORTOTAL", Variant(Currency::Multiply(quantidade, u, kPar).RoundTo(2, kPar)));
      Poe(cdsProdutosNF, "IDORDEM", Variant(n));
      Poe(cdsProdutosNF, "CODIGOPRODUTO", Variant(comp.Produto));
      Poe(cdsProdutosNF, "COD_PRODUTO", Variant(gerencial));
      Poe(cdsProdutosNF, "DESCRICAO", Variant(comp.Descricao));
      Poe(cdsProdutosNF, "IDITEMCOMANDA", Variant(0));
      Poe(cdsProdutosNF, "ENTREGADOR", Variant(0));
      Poe(cdsProdutosNF, "ATUALIZAESTOQUE", Variant(1));
      Poe(cdsProdutosNF, "TIPONF", Variant(std::string("SP")));
      MsgTexto.clear();
      if (InteiroCampo(fdqProdutos, "TEMOBSPDV") == 1 && m_ctx.Mensagem) {
        m_ctx.Mensagem->MostraMensagem(eMSG::MSG_INPUT_TEXT, "Informe a observação do item: " +
                                                                 std::to_string(comp.Produto) + " - " + comp.Descricao);
        Poe(cdsProdutosNF, "OBS", Variant(MsgTexto));
      }
      SelecionaProduto(true);
      m_tela.edCodProduto.clear();
      Variavel.OBSITEM.clear();
      Variavel.IDCOMANDA = Variavel.IDENTREGADOR = 0;
    }
    lancou = true;
  } catch (const std::exception& e) {
    // A kit that cannot be expanded is sold as its own product.
    if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog("LancaPacote", e.what());
    lancou = false;
  }
  return lancou;
}

void TfrmPDVLogic::CalculaPacote() {
  if (m_itens.PROD_UTILIZAPACK != 1 || Variavel.ITEMPRAZO) return;
  try {
    db::ClientDataSet& it = cdsProdutosNF;
    for (int k = 1; cdsDescontoPacote.Active() && k <= cdsDescontoPacote.RecordCount(); ++k) {
      const int produto = cdsDescontoPacote.ValueAt(k, "CODIGO").AsInteger();
      const Variant& contado = cdsDescontoPacote.ValueAt(k, "QUANTIDADE");
      const Currency vendido = contado.IsNull() ? Currency() : contado.AsCurrency();
      Currency qPacote, precoPacote;
      bool exato = false;
      try {
        db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
        q.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
        q.ParamByName("PARAM").AsInteger(produto);
        q.Open();
        if (!q.Eof() && Valor(q, "QUANTIDADEPACOTE") > Currency(1)) {
          qPacote = Valor(q, "QUANTIDADEPACOTE");
          exato = !q.FieldByName("PACOTEEXATO").IsNull() && q.FieldByName("PACOTEEXATO").AsInteger() == 1;
          if (Valor(q, "PRECOPACOTE") > Currency()) precoPacote = Valor(q, "PRECOPACOTE");
        }
      } catch (const std::exception&) {
        qPacote = precoPacote = Currency();
      }
      if (!(precoPacote > Currency()) || qPacote > vendido) continue;
      // Whole packs only: the packs nearest to what was sold.
      Currency elegivel;
      if (exato)
        elegivel = Currency::Multiply(Currency(static_cast<long long>(Currency::Divide(vendido, qPacote, kPar).Round(kPar))),
                                      qPacote, kPar);
      for (int i = 1; i <= it.RecordCount(); ++i) {
        const Variant& cod = it.ValueAt(i, "CODIGOPRODUTO");
        const Variant& cancelado = it.ValueAt(i, "CANCELADOITEM");
        if (cod.IsNull() || cod.AsInteger() != produto || (!cancelado.IsNull() && cancelado.AsInteger() != 0)) continue;
        it.SetRecNo(i);
        it.Edit();
        const Currency quantidade = ValorCampo(it, "QUANTIDADE");
        const Currency unitario = ValorCampo(it, "VALORUNITARIO");
        Currency diferenca;
        if (exato) {
          diferenca = quantidade <= elegivel ? Currency::Multiply(quantidade, unitario - precoPacote, kPar)
                                             : Currency::Multiply(unitario - precoPacote, elegivel, kPar);
          elegivel -= quantidade;
        } else {
          diferenca = Currency::Multiply(quantidade, unitario - precoPacote, kPar);
        }
        Poe(it, "VALORUNITARIO", Variant(precoPacote));
        Poe(it, "DESCONTOS", Variant(Currency()));
        if (!Editando(cdsNF)) cdsNF.Edit();
        const db::TClientField* obs = cdsNF.FindField("OBSERVACAO");
        Poe(cdsNF, "OBSERVACAO", Variant((obs && !obs->IsNull() ? obs->AsString() : std::string()) + " Cod: " +
                                         std::to_string(InteiroCampo(it, "IDORDEM")) + " Dif. Atacado: R$" +
                                         FormatCurr("#,##0.00", diferenca) + " "));
        Poe(it, "VALORTOTAL", Variant(Currency::Multiply(quantidade, precoPacote, kPar).RoundTo(2, kPar)));
        if (TemListaItem) Poe(it, "ORIGEMPRECOLISTA", Variant(1));
        CalculaImposto();
        it.Post();
      }
    }
  } catch (const std::exception& e) {
    if (Editando(cdsProdutosNF)) cdsProdutosNF.Cancel();
    Mostra(eMSG::ERR_OTHER, std::string("#15") + e.what());
  }
}

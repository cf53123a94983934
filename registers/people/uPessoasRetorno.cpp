#include "registers/people/uPessoasRetorno.h"

#include "registers/search/uBuscasKinds.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/Exception.h"

#include <functional>

namespace {

using namespace buscas;
using R = TRetornoPessoa;
using TEscreve = std::function<void(const db::ClientDataSet& linha, std::vector<TEscrita>& escritas)>;

struct TEfeitoPessoa {
  std::string Formulario;
  TEscreve Escreve;
  bool ResultadoOk = false;
};

// Code and name into two controls of one screen, then the focus where one goes.
TEfeitoPessoa CodigoNome(std::string formulario, std::string codigo, std::string nome, std::vector<TPasso> depois = {})
{
  std::vector<TPasso> passos{Texto(std::move(codigo), "CODIGO"), Texto(std::move(nome), "NOME")};
  passos.insert(passos.end(), depois.begin(), depois.end());
  return {std::move(formulario), [passos](const db::ClientDataSet& l, std::vector<TEscrita>& e) { Aplica(l, passos, e); }};
}

TEfeitoPessoa Passos(std::string formulario, std::vector<TPasso> passos)
{
  return {std::move(formulario), [passos = std::move(passos)](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            Aplica(l, passos, e);
          }};
}

// Column `coluna` reduced to its digits (the list may show punctuation the field does not keep).
TEscrita Digitos(std::string destino, const db::ClientDataSet& l, const char* coluna)
{
  const Variant v = Valor(l, coluna);
  return {TTipoEscrita::Texto, std::move(destino), SomenteNumeros(v.IsNull() ? std::string() : v.AsString())};
}

// The pick-up or delivery place of an invoice: document, address, CEP, phone and city.
TEfeitoPessoa Local(const std::string& sufixo)
{
  return {"frmNF", [sufixo](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            e.push_back(Digitos("edCPFCNPJ" + sufixo, l, "CPFCNPJ"));
            Aplica(l, {Texto("edRua" + sufixo, "ENDERECO"), Texto("edNumero" + sufixo, "NUMERORUA")}, e);
            e.push_back(Digitos("edCEP" + sufixo, l, "CEP"));
            e.push_back(Digitos("edTelefone" + sufixo, l, "FONE01"));
            Aplica(l, {Texto("edBairro" + sufixo, "BAIRRO"), Texto("dbedCidade" + sufixo, "CIDADE"),
                       Texto("edCidade" + sufixo, "CIDADE_1")},
                   e);
          }};
}

// The sale of a counter: the person, the labels and, by `soNaoNulo`, the person's seller and
// representative (0 for a null column) or only those the person has.
TEfeitoPessoa Venda(std::string formulario, std::string dataset, bool soNaoNulo)
{
  return {std::move(formulario), [dataset, soNaoNulo](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            const std::string nome = Valor(l, "NOME").IsNull() ? std::string() : Valor(l, "NOME").AsString();
            const std::string doc = Valor(l, "CPFCNPJ").IsNull() ? std::string() : Valor(l, "CPFCNPJ").AsString();
            Aplica(l, {CampoInteiro(dataset + ".IDPESSOAS", "CODIGO"), Campo(dataset + ".NOMEPESSOA", "NOME"),
                       Campo(dataset + ".CNPJDIGITADO", "CPFCNPJ")},
                   e);
            e.push_back({TTipoEscrita::Texto, "lbCliente", "Cliente: " + nome});
            e.push_back({TTipoEscrita::Texto, "lbCpf", "CPF/CNPJ: " + doc});
            for (const char* c : {"IDVENDEDOR", "IDREPRESENTANTE"}) {
              const Variant v = Valor(l, c);
              if (soNaoNulo && v.IsNull()) continue;
              e.push_back({TTipoEscrita::Campo, dataset + "." + c, v.IsNull() ? Variant(0) : Variant(v.AsInteger())});
            }
          }};
}

// The transport document: the person's code into the dataset's field, the name into the edit, then
// the focus.
TEfeitoPessoa CTe(const char* campo, const char* edit, std::vector<TPasso> foco)
{
  std::vector<TPasso> passos{CampoInteiro(std::string("cdsCTE.") + campo, "CODIGO"), Texto(edit, "NOME")};
  passos.insert(passos.end(), foco.begin(), foco.end());
  return Passos("frmEmissorCTE", std::move(passos));
}

const std::map<R, TEfeitoPessoa>& Efeitos()
{
  static const std::map<R, TEfeitoPessoa> efeitos = [] {
    std::map<R, TEfeitoPessoa> m;
    m[R::trcUsuarios] = CodigoNome("frmUsuarios", "dbedPessoa", "edPessoa");
    m[R::trcRelCTETom] = CodigoNome("frmRelCTE", "edToma", "edDescToma");
    m[R::trcRelCTEDest] = CodigoNome("frmRelCTE", "edDest", "edDescDest");
    m[R::trcRelCTERem] = CodigoNome("frmRelCTE", "edRemetente", "edDescRemetente");
    m[R::trcReciboAvulso] = CodigoNome("frmReciboAvulso", "edCodCliente", "edDescricaoCliente", {FocoSePossivel("edCodCliente")});
    m[R::trcReservaProdutosPessoa] =
        CodigoNome("frmReservaProdutos", "edCodResponsavel", "edDescResponsavel", {FocoSePossivel("edCodResponsavel")});
    m[R::trcCadCheque] = CodigoNome("frmCheque", "edCodPessoa", "edPessoa", {Foco("edCodCidade")});
    m[R::trcBaixaDuplicata] = CodigoNome("frmBaixaContas", "edCodPessoa", "edPessoa", {Foco("edDuplicata")});
    m[R::trcCadDuplicata] = CodigoNome("frmDuplicatas", "edCodPessoa", "edPessoa", {Foco("edValorDocumento")});
    m[R::trcEquipamentos] = CodigoNome("frmEquipamentos", "dbedPessoa", "dbedNomePessoa");
    m[R::trcRelFluxoFinanceiro] = CodigoNome("frmFluxoFinanceiro", "edPessoa", "edNomePessoa", {Foco("edClassificacao")});
    m[R::trcConsultaDOC] = CodigoNome("frmConsultaDoc", "edCodPessoa", "edPessoa", {Foco("edPessoa")});
    m[R::trcRelComandas] = CodigoNome("frmRelComandas", "edVendedor", "edNomeVendedor", {Foco("dtDataI")});
    m[R::trcRelVendaEntregadores] = CodigoNome("frmRelVendaEntregadores", "edVendedor", "edNomeVendedor", {Foco("dtDataI")});
    m[R::trcMecanicoRelDAV] = CodigoNome("frmRelVendasDAV", "edMecanico", "edNomeMecanico");
    m[R::trcEntregadorRelDAV] = CodigoNome("frmRelVendasDAV", "edEntregador", "edNomeEntregador");
    m[R::trcRelVendasDAV] = CodigoNome("frmRelVendasDAV", "edVendedor", "edNomeVendedor");
    m[R::trcRelVendasSemDAV] = CodigoNome("frmRelVendasSemDav", "edVendedor", "edNomeVendedor");
    m[R::trcRelPDV_Acres_Vendedor] = CodigoNome("frmRelPDVAcrescimos", "edVendedor", "edNomeVendedor");
    m[R::trcRelPDVVendedor] = CodigoNome("frmRelPDVValoresAlterados", "edVendedor", "edNomeVendedor");
    m[R::trcRelComissao] = CodigoNome("frmRelComissao", "edVendedor", "edNomeVendedor", {Foco("dtDataI")});
    m[R::trcRelVendas] = CodigoNome("frmRelVendas", "edVendedor", "edNomeVendedor", {Foco("dtDataI")});
    m[R::trcRelGerencial] = CodigoNome("frmRelBalancoGerencial", "edpessoa", "edFornecedor", {Foco("dtDatai")});
    m[R::trcLancaGerencial] = CodigoNome("frmLancaGerencial", "edpessoa", "edFornecedor", {Foco("edOperacao")});
    m[R::trcLanGerePesquisa] = CodigoNome("frmLancamentosGerenciais", "edpessoa", "edFornecedor", {Foco("dtDatai")});
    m[R::trcNFBaseada] = CodigoNome("frmNFBaseada", "edCodCliente", "edCliente", {Foco("dtDataI")});
    m[R::trcEmpresa] = CodigoNome("frmEmpresa", "edCodPessoa", "edPessoa");
    m[R::trcRelAgrupadores] = CodigoNome("frmRelAgrupadores", "edVendedor", "edNomeVendedor", {Foco("dtDataI")});

    // The pre-sale loads the customer through its own search; an open service-order opening form
    // takes the person too.
    m[R::trcDAV] = {"frmDAV", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                      Aplica(l, {Texto("dbedPessoa", "CODIGO")}, e);
                      e.push_back({TTipoEscrita::Metodo, "BuscaPessoas", std::string("tpdCliente")});
                      Aplica(l, {Texto("frmAbreOS.edCodCliente", "CODIGO"), Texto("frmAbreOS.edNomeCliente", "NOME"),
                                 FocoSePossivel("frmAbreOS.btnGravar")},
                             e);
                    }};
    m[R::trcCliForn] = Passos("frmNF", {Texto("dbedPessoa", "CODIGO"), FocoSePossivel("dbedNomePessoa")});
    m[R::trcCliForn].ResultadoOk = true;
    m[R::trcContratanteMDFe] =
        Passos("frmEmissorMDFe", {Texto("edCNPJContratante", "CPFCNPJ"), Texto("edNomeContratante", "NOME")});
    m[R::trcMDFe] = Passos("frmEmissorMDFe", {Texto("dbedCPFCNPJRespSeguro", "CPFCNPJ")});
    m[R::trcComanda] = {"frmComandaItens", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                          Aplica(l, {Texto("edPesquisaProduto", "CODIGO")}, e);
                          e.push_back({TTipoEscrita::Metodo, "Seleciona", {}});
                          e.push_back({TTipoEscrita::Texto, "edPesquisaProduto", std::string()});
                        }};
    m[R::trcDelivery] = Passos("frmComandaItens", {Texto("edPesquisaProduto", "NOME")});
    m[R::trcCTETomador] = CTe("IDTOMADOR", "edTomador", {Foco("btnDestinatario")});
    m[R::trcCTERecebedor] = CTe("IDRECEBEDOR", "edRecebedor", {FocoSePossivel("btnTomador")});
    m[R::trcCTEExpedidor] = CTe("IDEXPEDIDOR", "edExpedidor", {});
    m[R::trcCTEDestinatario] = CTe("IDDESTINATARIO", "edDestinatario", {Foco("btnExpedido")});
    m[R::trcCTERemetente] = CTe("IDREMETENTE", "edRemetente", {Foco("btnDestinatario")});
    m[R::trcEmail] = Passos("frmEmail", {Texto("edEmail", "EMAIL"), Foco("addEmail")});
    auto comissao = [](std::string formulario, std::string metodo) {
      return TEfeitoPessoa{std::move(formulario), [metodo](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                             Aplica(l, {Texto("edVendedor", "CODIGO"), Texto("edNomeVendedor", "NOME"), Foco("BitBtn1")}, e);
                             e.push_back({TTipoEscrita::Metodo, metodo, {}});
                           }};
    };
    m[R::trcComissaoRepresentante] = comissao("frmComissaoRepresentante", "CalculaComissao");
    m[R::trcFechaFidelidade] = comissao("frmFaturaFidelidade", "CalculaFidelidade");
    m[R::trcPDVNovo] = Venda("frmPDV", "cdsNF", false);
    m[R::trcPAFPDV] = Venda("frmPAFPDV", "dmPAF.cdsNF", true);
    // The PIX charge keeps its payer in two texts of the PIX routines besides the name on screen.
    m[R::trcPix] = Passos("frmPix", {Texto("edPessoa", "NOME"), CampoInteiro("PixPagadorCodigo", "CODIGO"),
                                     Campo("PixPagadorNome", "NOME")});
    m[R::trcCadPetShop] = Passos("frmAnimais", {CampoInteiro("cdsCadPetShop.IDPESSOAS", "CODIGO"),
                                                Texto("edDescricaoDono", "NOME"), Foco("btnRaca")});
    m[R::trcAgenda] = Passos("frmAgenda", {CampoInteiro("cdsCadAgenda.IDPESSOA", "CODIGO"), Texto("edClienteNome", "NOME"),
                                           FocoSePossivel("dtDataInicio"), FocoSePossivel("dbedUltimaKM")});
    m[R::trcReceitas] =
        Passos("frmReceitas", {CampoInteiro("cdsCadastro.IDPESSOA", "CODIGO"), Texto("edDescricaoDono", "NOME")});
    m[R::trcNFRetirada] = Local("Retirada");
    m[R::trcNFEntrega] = Local("Entrega");
    return m;
  }();
  return efeitos;
}

} // namespace

int FiltroDoTipoPessoa(TTipoBuscaPessoa tipo)
{
  switch (tipo) {
  case TTipoBuscaPessoa::tbpNenhum: return 0;
  case TTipoBuscaPessoa::tbpCliente: return 1;
  case TTipoBuscaPessoa::tbpFornecedor: return 2;
  case TTipoBuscaPessoa::tbpFuncionario: return 3;
  case TTipoBuscaPessoa::tbpTransportador: return 4;
  case TTipoBuscaPessoa::tbpVendedor: return 5;
  case TTipoBuscaPessoa::tbpRepresentante: return 7;
  case TTipoBuscaPessoa::tbpOperadora: return 8;
  }
  return 0;
}

TSelecaoPessoa SelecaoPessoa(TRetornoPessoa retorno, TTipoBuscaPessoa tipo, const db::ClientDataSet& pessoa)
{
  TSelecaoPessoa s;
  s.Retorno = retorno;
  for (int i = 0; i < pessoa.FieldCount() && pessoa.RecNo() > 0; ++i) {
    const std::string& nome = pessoa.FieldDefs()[static_cast<size_t>(i)].Name;
    s.Linha.emplace(nome, pessoa.ValueAt(pessoa.RecNo(), i));
  }
  // The pre-sale query takes a seller in its seller fields, anyone else as the customer.
  if (retorno == R::trcConsultaDAV) {
    s.Formulario = "frmConsultaDAV";
    const bool vendedor = tipo == TTipoBuscaPessoa::tbpVendedor;
    Aplica(pessoa, {Texto(vendedor ? "edVendedor" : "edCodPessoa", "CODIGO"), Foco(vendedor ? "edVendedorNome" : "edPessoa")},
           s.Escritas);
    return s;
  }
  const auto it = Efeitos().find(retorno);
  if (it == Efeitos().end())
    throw Exception("Modo de seleção de pessoa sem destino: " + std::to_string(static_cast<int>(retorno)));
  s.Formulario = it->second.Formulario;
  s.ResultadoOk = it->second.ResultadoOk;
  it->second.Escreve(pessoa, s.Escritas);
  return s;
}

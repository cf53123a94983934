#include "menu/uMainMenu.h"

#include "menu/uUsuarios.h"

#include "registers/products/uAjustePrecoAcumuladores.h"
#include "registers/products/uAjustePrecos.h"
#include "registers/products/uDescricoes.h"
#include "registers/products/uLocalEstoque.h"
#include "registers/products/uProdutos.h"
#include "registers/products/uUnidades.h"
#include "registers/uCadChavePix.h"
#include "registers/uCidades.h"
#include "registers/uEmpresa.h"
#include "registers/uGerenciadorPIX.h"
#include "registers/uNCM.h"
#include "registers/uPix.h"
#include "registers/uTributacao.h"
#include "registers/search/uBuscas.h"

#include "sales/counter/uPDV.h"

#include "stock/screens/uAjuste.h"

#include "fiscal/edocs/uCFOP.h"
#include "fiscal/edocs/uCadObservacoes.h"
#include "fiscal/edocs/uModelo.h"
#include "fiscal/edocs/uRelacaoTributos.h"

#include "invoices/uNF.h"
#include "invoices/uPrecoNF.h"

#include "core/startup/uDMConfig.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/rtl/Exception.h"

void RegistraFormsPrograma(TRegistroForms& registro, const TMainMenuTela& tela)
{
  const TCadastroTela t = tela.Cadastro;
  auto registra = [&registro](const char* classe, TAbreForm abre) {
    if (!registro.Registrado(classe)) registro.Registra(classe, std::move(abre));
  };
  registra("TfrmCidades", [t](const TPresetsForm&) { return MostraCidades(nullptr, t); });
  registra("TfrmNCM", [t](const TPresetsForm&) { return MostraNCM(nullptr, t); });
  registra("TfrmTributacao", [t](const TPresetsForm&) { return MostraTributacao(nullptr, t); });
  registra("TfrmUnidades", [t](const TPresetsForm&) { return MostraUnidades(nullptr, t); });
  registra("TfrmGrupo", [t](const TPresetsForm&) { return MostraGrupo(nullptr, t); });
  registra("TfrmSubGrupo", [t](const TPresetsForm&) { return MostraSubGrupo(nullptr, t); });
  registra("TfrmMarca", [t](const TPresetsForm&) { return MostraMarca(nullptr, t); });
  registra("TfrmLocalEstoque", [t](const TPresetsForm&) { return MostraLocalEstoque(nullptr, t); });
  registra("TfrmCFOP", [t](const TPresetsForm&) { return MostraCFOP(nullptr, t); });
  registra("TfrmModelo", [t](const TPresetsForm&) { return MostraModelo(nullptr, t); });
  registra("TfrmRelacaoTributos", [t](const TPresetsForm&) { return MostraRelacaoTributos(nullptr, t); });
  registra("TfrmCadObservacoes", [t](const TPresetsForm&) { return MostraCadObservacoes(nullptr, t); });
  registra("TfrmAjuste", [t, funcionario = tela.Pessoas.IDFuncionario, local = tela.NF.LocalEstoque](const TPresetsForm&) {
    return MostraAjuste(nullptr, t, funcionario, local);
  });
  registra("TfrmProdutos", [t](const TPresetsForm& p) {
    return MostraProdutos(nullptr, t, PresetForm(p, "TipoProduto", "P"));
  });
  // The search form as the program's screens open it: its timer and row limits are the company's.
  TBuscasTela buscas;
  buscas.dm = t.dm;
  buscas.Mensagem = t.Mensagem;
  buscas.Config = tela.Pessoas.Config;
  buscas.Contexto = t.Contexto;
  buscas.IDFuncionario = tela.Pessoas.IDFuncionario;
  // The price adjustment: its imports choose the group, sub-group or brand in the search form, and
  // the accumulator adjustment hands the adjustment it fills to the same screen.
  if (t.dm && t.Mensagem) {
    TAjustePrecosTela ajuste;
    ajuste.Ajuste.Conexao = &t.dm->FDConnection1;
    ajuste.Ajuste.Mensagem = t.Mensagem;
    ajuste.Ajuste.Config = tela.Pessoas.Config;
    ajuste.Ajuste.IDFuncionario = tela.Pessoas.IDFuncionario;
    ajuste.Busca = [buscas](TTipoBusca busca) {
      int id = 0;
      MostraBuscas(nullptr, buscas, busca, TTipoRetorno::trAjustePreco, [&id](const TSelecaoBusca& s) {
        if (auto i = s.Linha.find("ID"); i != s.Linha.end() && !i->second.IsNull()) id = i->second.AsInteger();
      });
      return id;
    };
    registra("TfrmAjustePrecos", [ajuste](const TPresetsForm&) { return MostraAjustePrecos(nullptr, ajuste); });
    registra("TfrmAjustePrecoAcumuladores", [ajuste](const TPresetsForm&) {
      TAjustePrecoAcumuladoresTela acumuladores;
      acumuladores.Ajuste = ajuste.Ajuste;
      acumuladores.MostraAjuste = [ajuste](TAjustePrecosLogic& preenchido) {
        MostraAjustePrecosPreparado(nullptr, ajuste, preenchido);
      };
      return MostraAjustePrecoAcumuladores(nullptr, acumuladores);
    });
  }
  TProgramaPDV programaPDV{tela.Pix.PSP, tela.DocumentosPDV};
  if (t.dm && t.Mensagem) {
    programaPDV.EscolheBanco = [buscas] { return EscolheBancoBusca(nullptr, buscas, TTipoRetorno::trPDVNovo); };
    programaPDV.EscolheContaPix = [buscas](TDadosPIX& dados) {
      return EscolheChavePixBusca(nullptr, buscas, TTipoRetorno::trPixNF, dados);
    };
  }
  registra("TfrmPDV", [t, a = &registro, caixa = tela.IDCaixaAtual, programa = programaPDV](const TPresetsForm& p) {
    return MostraPDV(nullptr, *t.dm, *t.Mensagem, t.Contexto, std::atoi(PresetForm(p, "Empresa").c_str()), caixa,
                     [a](const std::string& c, const TPresetsPDV& ps) { return a->Abre(c, ps); }, programa);
  });
  TPessoasTela pessoas = tela.Pessoas;
  pessoas.Cadastro = t;
  if (pessoas.Cadastros)
    registra("TfrmPessoas", [pessoas](const TPresetsForm& p) {
      // The counter's F2: the chosen person goes into the sale on screen.
      if (PresetForm(p, "TipoRetorno") == "trcPDVNovo")
        return MostraPessoas(nullptr, pessoas, TRetornoPessoa::trcPDVNovo, [](const TSelecaoPessoa& s) {
          if (frmPDV) frmPDV->Logic().RecebeCliente(s.Linha);
        });
      return MostraPessoas(nullptr, pessoas);
    });
  registra("TfrmEmpresa", [t, pessoas](const TPresetsForm&) {
    if (!pessoas.Cadastros) return MostraEmpresa(nullptr, t);
    return MostraEmpresa(nullptr, t, [pessoas](int& codigo, std::string& nome) {
      return SelecionaPessoa(nullptr, pessoas, TRetornoPessoa::trcEmpresa, codigo, nome);
    });
  });
  const bool permite = tela.PermiteAlterarUsuarios;
  TRelatorio* relatorio = tela.RelatorioUsuarios;
  registra("TfrmUsuarios", [t, permite, relatorio, pessoas, buscas](const TPresetsForm&) {
    TfrmUsuariosLogic logic(*t.dm, *t.Mensagem, {t.Contexto.User, t.Contexto.Empresa, permite}, ItensMenu());
    TfrmUsuarios form(nullptr, logic, relatorio);
    // The operation, CFOP and special-right boxes search through the generic search, which offers
    // only the operations a user may be given while this register is open.
    if (buscas.dm && buscas.Mensagem)
      form.AbreBusca = [&form, buscas](TTipoBusca busca, const std::function<void(const TSelecaoBusca&)>& recebe) {
        TOrigemBusca origem;
        origem.UsuariosAberto = true;
        MostraBuscas(&form, buscas, busca, TTipoRetorno::trUsuarios, recebe, origem);
      };
    if (pessoas.Cadastros)
      form.SelecionaPessoa = [&form, pessoas](int& codigo, std::string& nome) {
        return SelecionaPessoaUsuario(&form, pessoas, codigo, nome);
      };
    return form.ShowModal();
  });
  TNFContexto nf = tela.NF;
  if (pessoas.Cadastros) {
    nf.Telas.CadastroPessoas = [pessoas](std::optional<bool> clientes, std::string& codigo) {
      const TTipoBuscaPessoa tipo = !clientes ? TTipoBuscaPessoa::tbpNenhum
                                    : *clientes ? TTipoBuscaPessoa::tbpCliente
                                                : TTipoBuscaPessoa::tbpFornecedor;
      return MostraPessoas(nullptr, pessoas, TRetornoPessoa::trcCliForn, [&codigo](const TSelecaoPessoa& s) {
        if (auto c = s.Linha.find("CODIGO"); c != s.Linha.end()) codigo = c->second.AsString();
      }, tipo);
    };
  }
  if (pessoas.VerificaPermissaoEspecial)
    nf.Telas.PermissaoEspecial = [v = pessoas.VerificaPermissaoEspecial](int codigo) { return v(codigo); };
  // The counters' price dialog: its values go to the sales screen that opened it.
  registra("TfrmPrecoNF", [config = nf.Config](const TPresetsForm& p) {
    std::vector<TDigitaValor*> destinos;
    if (frmPDV) destinos.push_back(&frmPDV->Logic().ValoresDigitados);
    const bool emValor = frmPDV && config && ConfigInteiro(&config->fdqConfig, "PDV_DESCONTOVALOR") == 1;
    return MostraPrecoNF(nullptr, p, destinos, emValor);
  });
  if (nf.Config && nf.DataSets)
    registra("TfrmNF", [nf, contexto = t.Contexto, psp = tela.Pix.PSP](const TPresetsForm& p) {
      const std::string nomeTipo = PresetForm(p, "TipoDocumento"), nomeEvento = PresetForm(p, "Evento", "tNovo");
      const std::optional<TTipoDocumento> tipo = TipoDocumentoDoNome(nomeTipo);
      const std::optional<TEvento> evento = EventoDoNome(nomeEvento);
      if (!tipo) throw Exception("Tipo de documento desconhecido: " + nomeTipo);
      if (!evento) throw Exception("Evento de documento desconhecido: " + nomeEvento);
      // The invoice's PIX payments are charged through the program's PIX module.
      if (frmNF == nullptr) frmNF = new TfrmNF(nullptr, nf, contexto);
      frmNF->Logic().Pagamentos.PSP = psp;
      return MostraNF(nullptr, nf, contexto, *tipo, *evento);
    });
  const TPixTela pix = tela.Pix;
  TRelatorio* relatorios = tela.Relatorios;
  if (pix.PSP && pix.Dados) {
    registra("TfrmPix", [t, pix, pessoas, buscas](const TPresetsForm&) {
      TfrmPix* aberto = nullptr;
      std::function<void()> escolhePagador;
      if (pessoas.Cadastros)
        escolhePagador = [pessoas, &aberto] {
          MostraPessoas(aberto, pessoas, TRetornoPessoa::trcPix,
                        [&aberto](const TSelecaoPessoa& s) { aberto->Logic().RecebePagador(s.Escritas); });
        };
      // With several accounts the key is chosen in the search form, inactive ones included.
      TfrmPixLogic::TEscolheConta escolheConta = [buscas, &aberto](TDadosPIX& dados) {
        const bool escolheu = EscolheChavePixBusca(aberto, buscas, TTipoRetorno::trPix, dados,
                                                   [&aberto](const TSelecaoBusca& s) { aberto->MostraChavePix(s.Escritas); });
        aberto->activateWindow();
        return escolheu;
      };
      TfrmPix form(*t.dm, *pix.PSP, *pix.Dados, std::move(escolhePagador), {}, std::move(escolheConta));
      aberto = &form;
      return form.ShowModal();
    });
    if (relatorios)
      registra("TfrmGerenciadorPIX", [t, pix, relatorios](const TPresetsForm&) {
        TfrmGerenciadorPIX form(*t.dm, *pix.PSP, *pix.Dados, *relatorios);
        return form.ShowModal();
      });
    registra("TfrmCadChavePix", [t, pix](const TPresetsForm&) {
      TfrmCadChavePix form(nullptr, t, &t.dm->REVuCEP1, pix.PSP->Segredos);
      return form.ShowModal();
    });
  }
}

// The payment dialog's opening, keys, confirmation and closing.

#include "sales/counter/uFechaPDVLogic.h"

#include "sales/counter/uFechaPDVComum.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cctype>

using namespace fechapdv;

TConfigFechaPDV LeConfigFechaPDV(const db::ClientDataSet& config) {
  auto& c = const_cast<db::ClientDataSet&>(config);
  TConfigFechaPDV b;
  struct { const char* nome; int TConfigFechaPDV::*campo; } const inteiros[] = {
      {"PDV_DESCONTOVALOR", &TConfigFechaPDV::PDV_DESCONTOVALOR},
      {"NF_APLICADESCONTOEMLISTA", &TConfigFechaPDV::NF_APLICADESCONTOEMLISTA},
      {"NFE_OBSPERSONALEDITAVEL", &TConfigFechaPDV::NFE_OBSPERSONALEDITAVEL},
      {"NFE_OBRIGAVENDEDOR", &TConfigFechaPDV::NFE_OBRIGAVENDEDOR},
      {"G_PREENCHEVENDEDOR", &TConfigFechaPDV::G_PREENCHEVENDEDOR},
      {"PDV_PERMITEDESCONTO", &TConfigFechaPDV::PDV_PERMITEDESCONTO},
      {"NFE_OBRIGABAIXAROPERACAO", &TConfigFechaPDV::NFE_OBRIGABAIXAROPERACAO},
      {"NF_ENTREGASETIVERFRETE", &TConfigFechaPDV::NF_ENTREGASETIVERFRETE},
      {"FIN_CARTAOGERADUPLICATA", &TConfigFechaPDV::FIN_CARTAOGERADUPLICATA},
      {"PDV_UTILIZACOUVERT", &TConfigFechaPDV::PDV_UTILIZACOUVERT},
      {"PDV_OBRIGACOUVERT", &TConfigFechaPDV::PDV_OBRIGACOUVERT},
      {"G_UTILIZATAXA", &TConfigFechaPDV::G_UTILIZATAXA}, {"G_OBRIGATAXA", &TConfigFechaPDV::G_OBRIGATAXA},
      {"NF_BAIXACREDDEVOLAUT", &TConfigFechaPDV::NF_BAIXACREDDEVOLAUT},
      {"NF_OBRIGACREDITO", &TConfigFechaPDV::NF_OBRIGACREDITO},
      {"NF_OPBAIXACREDITO", &TConfigFechaPDV::NF_OPBAIXACREDITO},
      {"FID_USAFIDELIDADE", &TConfigFechaPDV::FID_USAFIDELIDADE},
      {"FID_IDPERACAOBAIXACREDITO", &TConfigFechaPDV::FID_IDPERACAOBAIXACREDITO},
      {"FID_IDOPERACAOBAIXADPL", &TConfigFechaPDV::FID_IDOPERACAOBAIXADPL},
      {"G_OPERACAOPRINCIPALVENDA", &TConfigFechaPDV::G_OPERACAOPRINCIPALVENDA},
      {"PDV_LANCADESCONTO", &TConfigFechaPDV::PDV_LANCADESCONTO},
  };
  for (const auto& i : inteiros) b.*i.campo = Inteiro(c, i.nome, b.*i.campo);
  struct { const char* nome; Currency TConfigFechaPDV::*campo; } const valores[] = {
      {"PDV_COUVERTVALOR", &TConfigFechaPDV::PDV_COUVERTVALOR},
      {"PDV_COUVERTPERCENTUAL", &TConfigFechaPDV::PDV_COUVERTPERCENTUAL},
      {"G_TAXAVALOR", &TConfigFechaPDV::G_TAXAVALOR}, {"G_TAXAPERCENTUAL", &TConfigFechaPDV::G_TAXAPERCENTUAL},
  };
  for (const auto& v : valores) b.*v.campo = Valor(c, v.nome);
  b.MSG_NOTAFISCAL = Texto(c, "MSG_NOTAFISCAL");
  return b;
}

std::string ResumoTroco(Currency troco, Currency desconto, const std::string& prefixo) {
  const bool t = troco > Currency(), d = desconto > Currency();
  if (t && d) return prefixo + "DESCONTO: R$" + Fmt(desconto) + " - TROCO: R$" + Fmt(troco);
  if (d) return prefixo + "DESCONTO: R$" + Fmt(desconto);
  if (t) return prefixo + "TROCO: R$" + Fmt(troco);
  return {};
}

TfrmFechaPDVLogic::TfrmFechaPDVLogic(TfrmPDVLogic& pdv) : m_pdv(pdv) {}

// --- Helpers -------------------------------------------------------------------------------------

void TfrmFechaPDVLogic::Le(db::ClientDataSet& cds, const std::string& sql, const TdmDataSets::TParametros& p) {
  TFDConnectionMorv& c = m_pdv.ConexaoVenda();
  TdmDataSets::AbreConsulta(cds, c.FDConnection(), &c.FDTransaction(), sql, p);
}

Currency TfrmFechaPDVLogic::Doc(const char* campo) { return Valor(m_pdv.cdsNF, campo); }
int TfrmFechaPDVLogic::DocInt(const char* campo) { return Inteiro(m_pdv.cdsNF, campo); }
void TfrmFechaPDVLogic::PoeDoc(const char* campo, const Variant& v) { Poe(m_pdv.cdsNF, campo, v); }

void TfrmFechaPDVLogic::Foca(const std::string& controle) {
  if (!GravaDireto) m_foco = controle;
}

std::string TfrmFechaPDVLogic::TomaFoco() {
  std::string f;
  f.swap(m_foco);
  return f;
}

void TfrmFechaPDVLogic::Mostra(eMSG tipo, const std::string& texto, const std::string& titulo,
                               const std::string& detalhes) {
  if (IMensagem* m = m_pdv.Contexto().Mensagem) m->MostraMensagem(tipo, texto, titulo, detalhes);
}

int TfrmFechaPDVLogic::Pergunta(eMSG tipo, const std::string& texto) {
  IMensagem* m = m_pdv.Contexto().Mensagem;
  return m ? m->MostraMensagem(tipo, texto) : MsgNao;
}

void TfrmFechaPDVLogic::SelecionaOperacao(int codigo) {
  db::ClientDataSet& op = Operacoes();
  if (op.Active() && codigo > 0 && op.Locate("IDOPERACAO", {Variant(codigo)})) {
    m_tela.dblbOperacoes = codigo;
    m_tela.OperacaoTexto = Texto(op, "DESCRICAO");
  } else {
    m_tela.dblbOperacoes = 0;
    m_tela.OperacaoTexto.clear();
  }
}

std::string TfrmFechaPDVLogic::TextoOperacao() { return m_tela.OperacaoTexto; }

void TfrmFechaPDVLogic::Recalcula() {
  // Each spread starts from its whole amount: the last item takes what the others left of it.
  pdv::TVariavel& v = m_pdv.Variavel;
  v.DESCONTO = v.DESCONTO_NF;
  v.VALORFRETE = v.FRETE_NF;
  v.VALOROUTROS = v.OUTROS_NF;
  v.VALORACRESCIMO = v.ACRESCIMO_NF;
  m_pdv.RecalculaNF();
}

void TfrmFechaPDVLogic::Sincroniza() {
  pdv::TVariavel& v = m_pdv.Variavel;
  v.TOTALNF = Doc("VALORPRODUTO");
  v.VALORFRETE = v.FRETE_NF = Doc("VALORFRETE");
  v.VALORACRESCIMO = v.ACRESCIMO_NF = Doc("VALORACRESCIMO");
  v.VALOROUTROS = v.OUTROS_NF = Doc("VALOROUTROS");
  v.DESCONTO = v.DESCONTO_NF = Doc("VALORDESCONTOS_NF");
}

void TfrmFechaPDVLogic::MostraResumo(Currency troco, Currency desconto, bool pagamento) {
  const std::string prefixo = pagamento ? "REALIZANDO PAGAMENTO... " : "- ";
  std::string r = ResumoTroco(troco, desconto, prefixo);
  if (r.empty() && pagamento) r = prefixo;
  m_pdv.vTroco = r;
  if (pagamento) m_pdv.Tela().edResumo = r;
}

// --- Opening -------------------------------------------------------------------------------------

void TfrmFechaPDVLogic::Adiantamentos() {
  db::ClientDataSet& itens = m_pdv.cdsProdutosNF;
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  m_pdv.Variavel.VALORADIANTAMENTO = Currency();
  int anterior = 0, ultimaComanda = 0;
  for (int i = 1; i <= itens.RecordCount(); ++i) {
    const Variant& v = itens.ValueAt(i, "IDITEMCOMANDA");
    const int item = v.IsNull() ? 0 : v.AsInteger();
    if (item == anterior) continue;
    anterior = item;
    if (item <= 0) continue;
    db::ClientDataSet co;
    Le(co, "SELECT CO.* FROM COMANDASOPERACOES CO INNER JOIN COMANDASITENS CI ON CI.IDCOMANDA = CO.IDCOMANDA "
           "WHERE CI.ID = :PARAM",
       {{"PARAM", Variant(item)}});
    if (co.IsEmpty()) continue;
    const int comanda = Inteiro(co, "IDCOMANDA");
    // Several items of one order slip bring its advances once.
    if (comanda == ultimaComanda) continue;
    ultimaComanda = comanda;
    for (co.First(); !co.Eof(); co.Next()) {
      ops.Append();
      for (const char* c : {"IDOPERACAO", "VALORTOTAL", "TIPOOP", "BANDEIRA", "AUTORIZACAO", "IDPLANOVENDA"})
        Poe(ops, c, co.FieldByName(c).Value());
      Poe(ops, "DESCRICAO", Variant(Texto(co, "DESCRICAO") + " - PAGO ADIANTADO"));
      ops.Post();
      m_pdv.Variavel.VALORADIANTAMENTO += Valor(co, "VALORTOTAL");
      SelecionaOperacao(Inteiro(co, "IDOPERACAO"));
      db::ClientDataSet op;
      Le(op, "SELECT IDMODELO FROM OPERACOES WHERE CODIGO = :C", {{"C", Variant(m_tela.dblbOperacoes)}});
      if (Inteiro(op, "IDMODELO") != 0) {
        TMetDiversos m;
        RetornaModelo(*m_pdv.Contexto().dm, std::to_string(Inteiro(op, "IDMODELO")), m);
        ModeloEscolhido(m.Codigo);
      }
    }
  }
}

void TfrmFechaPDVLogic::Abre() {
  db::ClientDataSet& nf = m_pdv.cdsNF;
  const int empresa = m_pdv.Contexto().Empresa;
  db::ClientDataSet config;
  Le(config, "SELECT * FROM CONFIG WHERE IDEMPRESA = :E", {{"E", Variant(empresa)}});
  m_config = LeConfigFechaPDV(config);
  db::ClientDataSet usuario;
  Le(usuario, "SELECT TROCAVENDEDOR FROM USUARIOS WHERE CODIGO = :U", {{"U", Variant(m_pdv.Contexto().User)}});
  TrocaVendedor = Inteiro(usuario, "TROCAVENDEDOR") == 1;

  // 1. The seller, delivery-person and representative lists; the plans of no company until an
  // operation on account chooses them.
  Le(fdqVendedor, "SELECT * FROM PESSOAS P WHERE P.VENDEDOR = 1");
  Le(fdqEntregador, "SELECT CODIGO, NOME FROM PESSOAS WHERE FUNCIONARIO = 1 AND ENTREGAPECAS = 1");
  Le(fdqRepresentante, "SELECT CODIGO, NOME FROM PESSOAS WHERE REPRESENTANTE = 1 ORDER BY NOME");
  CarregaPlanos("SELECT * FROM PLANOVENDA WHERE NOT ID = 1 AND EMPRESA = :PARAM", {{"PARAM", Variant(0)}});

  // 2. Every opening starts with no payment row.
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  if (Editando(ops)) ops.Cancel();
  while (!ops.IsEmpty()) {
    ops.First();
    ops.Delete();
  }
  m_pdv.Variavel.ADDMULTIVALOR = Currency();
  EfetuandoPagamento = FGravando = false;
  m_tela = TTelaFechaPDV{};
  m_tela.cbModelo2 = m_pdv.Tela().Modelo;

  // 3 to 8.
  if (m_config.PDV_DESCONTOVALOR == 1) m_tela.rgDesconto = 1;
  Adiantamentos();
  if (Operacoes().Active() && !Operacoes().IsEmpty()) {
    Operacoes().First();
    SelecionaOperacao(Inteiro(Operacoes(), "IDOPERACAO"));
  }
  OfereceCredito(false);
  if (m_pdv.Variavel.OPERACAO > 0) SelecionaOperacao(m_pdv.Variavel.OPERACAO);
  db::ClientDataSet& fatura = m_pdv.cdsFaturaNF;
  if (Editando(fatura)) fatura.Cancel();
  while (!fatura.IsEmpty()) {
    fatura.First();
    fatura.Delete();
  }
  m_pdv.Variavel.PRAZO = false;

  // 9. The tab "F2 - Observação e Outros " from the document.
  if (!(ConsultaDAVAberta && ConsultaDAVAberta())) {
    m_tela.dbedKM = std::to_string(DocInt("COMB_KMPLACA"));
    m_tela.dbedPlaca = Texto(nf, "COMB_PLACA");
    m_tela.dbedRequisitante = Texto(nf, "REQUISITANTE");
    m_tela.rgEntrega = DocInt("ENTREGA") == 1 ? 1 : 0;
    m_tela.dbmmLocalEntrega = Texto(nf, "LOCALENTREGA");
    if (m_config.NFE_OBSPERSONALEDITAVEL == 1 && !m_config.MSG_NOTAFISCAL.empty())
      PoeDoc("OBSERVACAO", Variant(Trim(Texto(nf, "OBSERVACAO")) + " " + m_config.MSG_NOTAFISCAL));
  }
  m_tela.dbmmObservacao = Texto(nf, "OBSERVACAO");

  // 10. Couvert and service fee.
  m_tela.CouvertVisivel = m_config.PDV_UTILIZACOUVERT == 1;
  m_tela.CouvertSomenteLeitura = m_config.PDV_OBRIGACOUVERT == 1;
  m_tela.edServicoVisivel = m_config.G_UTILIZATAXA == 1;
  m_tela.edServicoSomenteLeitura = m_config.G_UTILIZATAXA == 1 && m_config.G_OBRIGATAXA == 1;
  if (DocInt("QUANTIDADECOUVERT") == 0) PoeDoc("QUANTIDADECOUVERT", Variant(1));
  m_tela.edQtdeCouvert = std::to_string(DocInt("QUANTIDADECOUVERT"));

  // 11 and 12.
  m_tela.edTotal = Fmt(Doc("VALORTOTAL"));
  if (Doc("VALORDESCONTO") > Currency()) m_tela.rgDesconto = 1;
  if (m_tela.rgDesconto == 1) m_tela.edDesconto = Fmt(Doc("VALORDESCONTO"));
  else if (Doc("VALORTOTAL") > Currency())
    m_tela.edDesconto = Fmt(R2(Currency::Divide(Currency::MultiplyInt(Doc("VALORDESCONTO"), 100), Doc("VALORTOTAL"),
                                                TRoundingMode::HalfEven)));
  else m_tela.edDesconto = "0,00";
  m_tela.edValorOP = Fmt(Restante());
  m_tela.dblcVendedor = DocInt("IDVENDEDOR");
  m_tela.dblcRepresentante = DocInt("IDREPRESENTANTE");

  // 13 and 14.
  AtualizaTotais();
  if (m_config.PDV_UTILIZACOUVERT == 1) CouvertDasComandas();
  if (m_config.G_UTILIZATAXA == 1) TaxaServico();

  // 15.
  if (Doc("VALORTOTAL") > Currency()) {
    m_tela.edDesconto = Fmt(Doc("VALORDESCONTO"));
    Sincroniza();
    m_pdv.Variavel.VALORCOUVERT = Doc("COUVERT");
    MostraLiquido();
    ResetaDivisao();
    m_tela.edValorOP = Fmt(Restante());
  } else {
    m_tela.edDesconto = m_tela.edEntrega = m_tela.edServico = m_tela.edCouvert = "0,00";
  }

  // 16 and 17. The delivery order's route fee and change.
  TvarROTAS& rota = m_pdv.varROTAS;
  if (rota.IDCOMANDA > 0) {
    db::ClientDataSet frete;
    Le(frete, "SELECT COALESCE(R.FRETE,0) AS FRETE FROM COMANDAS C INNER JOIN ROTAS R ON (C.IDROTAS = R.ID AND "
              "R.ATIVO = 1) WHERE C.TIPO = 'D' AND C.ID = :ID",
       {{"ID", Variant(rota.IDCOMANDA)}});
    if (!frete.IsEmpty()) {
      m_tela.edEntrega = Fmt(Valor(frete, "FRETE"));
      m_pdv.Variavel.VALORFRETE = Valor(frete, "FRETE");
      edEntregaChange();
    }
    m_tela.edTroco = Fmt(rota.VALORTROCO);
    Atualiza(false);
    m_tela.edValorOP = Fmt(Restante());
  }
  m_tela.EntregadorVisivel = rota.TIPO != "D";

  // 18 and 19. Focus and seller. The cashier types the amount tendered at once: the operation box
  // already holds the first operation (cash), F1 reaches it for another.
  if (m_config.NFE_OBRIGAVENDEDOR == 1 && m_tela.dblcVendedor <= 0) Foca("dblcVendedor");
  else Foca("edValorOP");
  m_tela.SegundaAba = false;
  if (m_config.G_PREENCHEVENDEDOR == 1) {
    PoeDoc("IDVENDEDOR", Variant(std::max(m_tela.dblcVendedor, 0)));
  } else {
    m_tela.dblcVendedor = 0;
  }
  if (m_config.G_PREENCHEVENDEDOR == 1 && DocInt("IDVENDEDOR") < 1) {
    m_tela.dblcVendedor = m_pdv.Contexto().IDFuncionario;
    PoeDoc("IDVENDEDOR", Variant(m_tela.dblcVendedor));
  } else if (DocInt("IDVENDEDOR") < -1) {
    m_tela.dblcVendedor = 0;
    PoeDoc("IDVENDEDOR", Variant(0));
  }

  // 20 to 22.
  m_tela.dblcVendedorHabilitado = TrocaVendedor && !fdqVendedor.IsEmpty();
  m_tela.edDescontoHabilitado = m_config.PDV_PERMITEDESCONTO != 0;
  AtualizaTotais();
  const int cliente = DocInt("IDPESSOAS");
  m_pdv.BuscaModelo(cliente);
  if (cliente > 0) {
    db::ClientDataSet p;
    Le(p, "SELECT OPERACAOPADRAO, IDPLANOVENDACOBRANCA FROM PESSOAS WHERE CODIGO = :C", {{"C", Variant(cliente)}});
    if (Inteiro(p, "OPERACAOPADRAO") > 0) SelecionaOperacao(Inteiro(p, "OPERACAOPADRAO"));
    if (Inteiro(p, "IDPLANOVENDACOBRANCA") > 0) m_tela.cbParcelas = Inteiro(p, "IDPLANOVENDACOBRANCA");
  }
  EfetuandoPagamento = false;

  // Last, the fields in their format, the discount field cleared and the discount base.
  m_tela.edEntrega = Fmt(Moeda(m_tela.edEntrega));
  m_tela.edServico = Fmt(Moeda(m_tela.edServico));
  m_tela.edDesconto = "0,00";
  Currency base;
  db::ClientDataSet& itens = m_pdv.cdsProdutosNF;
  for (int i = 1; i <= itens.RecordCount(); ++i) {
    const Variant& cancelado = itens.ValueAt(i, "CANCELADOITEM");
    if (!cancelado.IsNull() && cancelado.AsInteger() != 0) continue;
    const Variant& origem = itens.ValueAt(i, "ORIGEMPRECOLISTA");
    const int lista = origem.IsNull() ? 0 : origem.AsInteger();
    if (!(lista == 0 || (lista == 1 && m_config.NF_APLICADESCONTOEMLISTA == 1))) continue;
    db::ClientDataSet p;
    Le(p, "SELECT APLICADESCONTORATEIO FROM PRODUTOS WHERE CODIGO = :C",
       {{"C", itens.ValueAt(i, "CODIGOPRODUTO")}});
    if (Inteiro(p, "APLICADESCONTORATEIO") != 1) continue;
    const Variant& total = itens.ValueAt(i, "VALORTOTAL");
    if (!total.IsNull()) base += total.AsCurrency();
  }
  m_pdv.Variavel.BASEDESCONTO = base;
  m_tela.lbBaseDesconto = "Base Calc.: " + Fmt(base);
}

bool TfrmFechaPDVLogic::AposMostrar() {
  ValidaCredito();
  if (GravaDireto && m_tela.btnGravarHabilitado) return Confirma();
  return false;
}

// --- Confirmation and closing --------------------------------------------------------------------

bool TfrmFechaPDVLogic::Confirma() {
  if (FGravando) return false;
  FGravando = true;
  m_tela.btnGravarHabilitado = m_tela.btnSairHabilitado = false;
  m_tela.SegundaAba = false;
  bool ok = false;
  try {
    if (m_pdv.cdsOperacaoNF.IsEmpty() && m_config.NFE_OBRIGABAIXAROPERACAO == 0) AdicionaOperacao();
    if (m_config.NF_ENTREGASETIVERFRETE == 1 && Doc("VALORFRETE") > Currency()) m_tela.rgEntrega = 1;
    std::string obs = UpperCase(Trim(m_tela.dbmmObservacao));
    if (m_tela.dblcVendedor > 0) {
      PoeDoc("IDVENDEDOR", Variant(m_tela.dblcVendedor));
      std::string nome;
      if (fdqVendedor.Active() && fdqVendedor.Locate("CODIGO", {Variant(m_tela.dblcVendedor)}))
        nome = Texto(fdqVendedor, "NOME");
      obs = Trim(obs + (obs.empty() ? "" : "\r\n") + " Vend: " + nome + " .");
    }
    PoeDoc("OBSERVACAO", Variant(obs));
    PoeDoc("REQUISITANTE", Variant(UpperCase(Trim(m_tela.dbedRequisitante))));
    PoeDoc("LOCALENTREGA", Variant(UpperCase(Trim(m_tela.dbmmLocalEntrega))));
    PoeDoc("COMB_PLACA", Variant(UpperCase(Trim(m_tela.dbedPlaca))));
    PoeDoc("COMB_KMPLACA", Variant(TextoParaInteiro(m_tela.dbedKM)));
    PoeDoc("VALOROUTROS_SOMADO", Variant(Moeda(m_tela.edTroco)));
    PoeDoc("ENTREGA", Variant(m_tela.rgEntrega));
    PoeDoc("IDREPRESENTANTE", Variant(std::max(m_tela.dblcRepresentante, 0)));
    const int entregador = std::max(m_tela.dblcEntregador, 0);
    m_pdv.varROTAS.IDENTREGADOR = entregador;
    if (entregador > 0) {
      db::ClientDataSet& itens = m_pdv.cdsProdutosNF;
      for (int i = 1; i <= itens.RecordCount(); ++i) {
        itens.SetRecNo(i);
        Poe(itens, "ENTREGADOR", Variant(entregador));
        itens.Post();
      }
    }
    ok = !ValidaVenda || ValidaVenda();
  } catch (const std::exception& e) {
    Mostra(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e.what());
    ok = false;
  }
  if (!ok) {
    FGravando = false;
    m_tela.btnGravarHabilitado = m_tela.btnSairHabilitado = true;
  }
  return ok;
}

void TfrmFechaPDVLogic::Fecha() {
  try {
    MostraResumo(Moeda(m_tela.edTroco), Moeda(m_tela.edDesconto), false);
    Recalcula();
  } catch (const std::exception& e) {
    if (IMensagem* m = m_pdv.Contexto().Mensagem) m->GravaLog("Fechamento do pagamento", e.what());
  }
}

// --- Keys ----------------------------------------------------------------------------------------

void TfrmFechaPDVLogic::AlternaTipoDesconto() {
  m_tela.rgDesconto = m_tela.rgDesconto == 0 ? 1 : 0;
  Foca("rgDesconto");
}

bool TfrmFechaPDVLogic::LiberaDesconto() {
  if (m_config.PDV_PERMITEDESCONTO != 0) {
    m_tela.edDescontoHabilitado = true;
  } else {
    m_tela.edDescontoHabilitado = m_pdv.Permissao(46, "Digite a senha para liberar o desconto");
    m_descontoLiberado = m_descontoLiberado || m_tela.edDescontoHabilitado;
  }
  if (m_tela.edDescontoHabilitado) Foca("edDesconto");
  return m_tela.edDescontoHabilitado;
}

void TfrmFechaPDVLogic::edDescontoClick() {
  if (m_tela.edDescontoHabilitado || m_config.PDV_PERMITEDESCONTO != 0) return;
  if (!m_pdv.Permissao(46, "Digite a senha para liberar o desconto")) return;
  m_descontoLiberado = true;
  m_tela.edDescontoHabilitado = true;
  Foca("edDesconto");
}

bool TfrmFechaPDVLogic::LiberaServico() {
  if (m_tela.edServicoSomenteLeitura && m_pdv.Permissao(69)) m_tela.edServicoSomenteLeitura = false;
  Foca("edServico");
  return !m_tela.edServicoSomenteLeitura;
}

void TfrmFechaPDVLogic::ModeloEscolhido(const std::string& modelo) {
  if (modelo.empty()) return;
  m_tela.cbModelo2 = modelo;
  m_pdv.Tela().Modelo = modelo;
  if (m_pdv.fdqModelo.Active()) m_pdv.fdqModelo.Locate("MODELO", {Variant(modelo)});
  m_pdv.BuscaNumero();
  PoeDoc("MODELO", Variant(modelo));
}

void TfrmFechaPDVLogic::ModeloDaCaixa(const std::string& modelo) {
  ModeloEscolhido(modelo);
  m_pdv.GravaModeloVendaPDV();
}

void TfrmFechaPDVLogic::ProximoModelo() {
  varModelo = m_tela.cbModelo2;
  m_pdv.ProximoModelo();
  ModeloEscolhido(m_pdv.Tela().Modelo);
}

void TfrmFechaPDVLogic::ProximoVendedor() {
  db::ClientDataSet& v = fdqVendedor;
  if (!TrocaVendedor || !v.Active() || v.IsEmpty()) return;
  const int atual = m_tela.dblcVendedor;
  if (atual > 0) v.Locate("CODIGO", {Variant(atual)});
  v.Next();
  if (v.Eof() && Inteiro(v, "CODIGO") == atual) v.First();
  m_tela.dblcVendedor = Inteiro(v, "CODIGO");
  PoeDoc("IDVENDEDOR", Variant(m_tela.dblcVendedor));
}

void TfrmFechaPDVLogic::ProximoEntregador() {
  db::ClientDataSet& e = fdqEntregador;
  if (!e.Active() || e.IsEmpty()) return;
  const int atual = m_tela.dblcEntregador;
  m_pdv.Variavel.IDENTREGADOR = atual;
  if (atual > 0 && e.Locate("CODIGO", {Variant(atual)})) {
    e.Next();
    if (e.Eof() && Inteiro(e, "CODIGO") == atual) e.First();
  } else {
    e.First();
  }
  m_tela.dblcEntregador = Inteiro(e, "CODIGO");
}

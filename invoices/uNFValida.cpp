// The invoice's checks before it is recorded, in their fixed order: the header and its places, the
// person, the items, the referenced documents, the payment operations and the instalments. A check
// that fails throws its message, which ends the run in the one validation dialog; a refusal makes
// the answer false and the run goes on (or stops, where the check says so); a supervisor release
// lets only its own check pass.

#include "invoices/uNFLogic.h"
#include "invoices/uNFCampos.h"

#include "core/payments/uCaixa.h"
#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"
#include "core/routines/uValidacoes.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <initializer_list>

namespace nfvalida {
namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

using nfcampos::Data;
using nfcampos::Inteiro;
using nfcampos::Texto;

Currency Duas(Currency v)
{
  return v.RoundTo(2, kPar);
}

// `base` x `percentual` / 100 at four decimals.
Currency Percentual(Currency base, Currency percentual)
{
  return Currency::DivideInt(Currency::Multiply(base, percentual, kPar), 100, kPar);
}

bool Um(int v, std::initializer_list<int> valores)
{
  for (int x : valores)
    if (v == x)
      return true;
  return false;
}

} // namespace
} // namespace nfvalida

using nfvalida::Data;
using nfvalida::Duas;
using nfvalida::Inteiro;
using nfvalida::Texto;

bool TfrmNFLogic::ValidaNF()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  const TTelaNF& t = Tela;
  using T = TTipoDocumento;
  const T tipo = TipoDocumento;
  bool resultado = true;
  // A release of `codigo`; its seam missing is a refusal.
  auto libera = [this](int codigo, const std::string& recusa, const std::string& pergunta) {
    return m_ctx.Telas.Liberacao && m_ctx.Telas.Liberacao(codigo, recusa, pergunta);
  };
  auto erro = [this](const std::string& pagina, const std::string& foco, const std::string& mensagem) {
    if (!pagina.empty())
      Tela.Pagina = pagina;
    if (!foco.empty())
      Tela.Foco = foco;
    throw Exception(mensagem);
  };

  try {
    PedeSenha = true;
    BuscaValoresDaTela();
    const std::string modelo = Texto(nf, "MODELO");
    const int pessoa = Inteiro(nf, "IDPESSOAS");

    if (tipo == T::tdDevolucaoEntrada && modelo == "02" && SomenteNumeros(Texto(nf, "CNPJDIGITADO")).size() > 11 &&
        Mostra(eMSG::MSG_CONF, "Tem certeza que deseja gravar DEVOLUÇÃO DE ENTRADA para um fornecedor utilizando "
                               "modelo 02?") != MsgSim)
      resultado = false;

    if (tipo == T::tdEntradaTerceiros && d.cdsNFProdutoControle.Active() && !d.cdsNFProdutoControle.IsEmpty()) {
      db::Query& q = Conexao().KeptQuery("SELECT * FROM SNGPC S WHERE :DATA BETWEEN S.DATAI AND S.DATAF", Transacao());
      const db::TCloseOnExit fecha(q);
      q.ParamByName("DATA").AsDateTime(DateOf(Data(nf, "DATAENTRADA")));
      q.Open();
      if (!q.Eof())
        throw Exception("Já existe arquivo de SNGPC gerado para essa data de entrada, selecione outra. Existente: " +
                        DateToStr(q.FieldByName("DATAI").AsDateTime()) + " até " +
                        DateToStr(q.FieldByName("DATAF").AsDateTime()));
    }

    // Places of delivery and pick-up, first pass: the document and the address.
    auto local = [&](const TTelaNF::TLocalNF& l, const char* sufixo, const char* logradouro) {
      if (l.CPFCNPJ.empty())
        return;
      const std::string s = sufixo;
      const std::string documento = TiraPontos(l.CPFCNPJ);
      if (documento.size() == 11 ? !ValidaCPF(documento) : !ValidaCNPJ(documento))
        erro("pnEntrega", "edCPFCNPJ" + s,
             documento.size() == 11 ? "CPF digitado não é válido." : "CNPJ digitado não é válido.");
      if (l.Rua.empty())
        erro("pnEntrega", "edRua" + s, logradouro);
      if (l.Numero.empty())
        erro("pnEntrega", "edNumero" + s, "Número do endereço da entrega é obrigatório.");
    };
    local(t.LocalEntrega, "Entrega", "Logradouro da entrega é obrigatório.");
    local(t.LocalRetirada, "Retirada", "Logradouro da retirada é obrigatório.");

    if (tipo == T::tdSaida) {
      if (ConfigInt("NF_OBRIGASOLICITANTEAPRAZO") == 1 && Variavel.PRAZO && Trim(Texto(nf, "REQUISITANTE")).empty())
        erro("pnObservacoes", "dbedRequisitante", "Campo Requisitante da Mercadoria é obrigatório em venda à Prazo.");
      if (modelo == "55" && ValorCampo(nf, "VALORICMSST") > Currency())
        Mostra(eMSG::MSG_WAR,
               "Este documento possui ICMS ST, verifique a necessidade de geração de GUIA para recolhimento.");
    }

    if (!CaixaAberto(*m_ctx.dm, Inteiro(nf, "IDCAIXA"))) {
      if (Evento == TEvento::tAltera)
        Mostra(eMSG::MSG_WAR, "Alteração de documento originário de CAIXA FECHADO pode acarretar em problemas "
                              "financeiros e quebra de caixa. Esse processo será gravado em LOG NF:" +
                                  Texto(nf, "DOCUMENTO"));
      else if (Evento == TEvento::tNovo || Evento == TEvento::tFatura)
        throw Exception("O Caixa não está mais aberto");
    }

    if (!PosicionaModelo())
      throw Exception("Precisa selecionar um modelo válido");
    if (t.PessoaNome.empty())
      throw Exception("Precisa ter nome na PESSOA");

    if (Evento == TEvento::tNovo && tipo == T::tdEntradaTerceiros) {
      db::Query& q =
          Conexao().KeptQuery("SELECT * FROM NF C WHERE C.EMPRESA = :PARAM AND C.DOCUMENTO = :PARAM1 AND C.SERIE = "
                              ":PARAM2 AND C.IDPESSOAS = :PARAM3 AND C.TIPO = :PARAM4 AND C.MODELO = :PARAM5 AND "
                              "C.EMPRESA = :EMPRESA",
                              Transacao());
      const db::TCloseOnExit fecha(q);
      q.ParamByName("PARAM").AsInteger(Inteiro(nf, "EMPRESA"));
      q.ParamByName("PARAM1").AsInteger(Inteiro(nf, "DOCUMENTO"));
      q.ParamByName("PARAM2").AsInteger(Inteiro(nf, "SERIE"));
      q.ParamByName("PARAM3").AsInteger(pessoa);
      q.ParamByName("PARAM4").AsString("ET");
      q.ParamByName("PARAM5").AsString(modelo);
      q.ParamByName("EMPRESA").AsInteger(Inteiro(nf, "EMPRESA"));
      q.Open();
      if (!q.Eof())
        erro({}, "dbedDocumento", "Esse documento já foi lançado!");
    }

    {
      const TDateTime limite = Now() - 3640.0;
      if (t.DataEmissaoNF < limite)
        throw Exception("Data de emissão inválida");
      if (Data(nf, "DATAENTRADA") < limite)
        throw Exception("Data de entrada/saída inválida");
      if (Data(nf, "DATAEMISSAO") < limite)
        throw Exception("Data de emissão inválida");
    }

    if (tipo == T::tdEntradaTerceiros) {
      if (d.cdsProdutosNF.Active() && !d.cdsProdutosNF.IsEmpty() &&
          !nfvalida::Um(StrToIntDef(modelo, -1), {1, 2, 33, 50, 55, 57, 65}))
        throw Exception("Modelo INVÁLIDO");
      if (Inteiro(d.fdqModelo, "SERVICO") == 0 && ValorCampo(nf, "VALORSERVICO") > Currency())
        throw Exception("Este documento possui serviços, porém o modelo selecionado não aceita serviços!");
      if (StrToIntDef(TiraPontos(t.SerieTexto), -1) < 0)
        throw Exception("Série inválida");
      if (StrToIntDef(TiraPontos(t.DocumentoTexto), 0) <= 0)
        throw Exception("Número inválido");
      const TDateTime minimo = EncodeDate(2009, 12, 21);
      const TDateTime emissao = DateOf(Data(nf, "DATAEMISSAO")), entrada = DateOf(Data(nf, "DATAENTRADA"));
      if (emissao < minimo)
        throw Exception("Data emissão inválida");
      if (entrada < minimo)
        throw Exception("Data entrada inválida");
      if (entrada < emissao)
        throw Exception("Data de Emissão não pode ser maior que a data da entrada");
      if (DaysBetween(entrada, emissao) > 40) {
        const std::string texto = "Diferença entre data de entrada e de emissão não pode ser superior a 40 dias";
        if (!libera(92, texto, texto))
          throw Exception(texto);
        Mostra(eMSG::MSG_WAR, "Isto pode acarretar em problemas fiscais para sua empresa!");
      }
    }

    if ((modelo == "55" || modelo == "01") && nfvalida::Um(pessoa, {0, 1, 2}))
      erro({}, "dbedPessoa", "Você não pode emitir esse documento para CLIENTE DIVERSOS ou CLIENTE DE PARAMETRIZAÇÃO");
    if (modelo == "55" && tipo == T::tdEntradaTerceiros && !ValidarChaveNumerica("NFe" + Texto(nf, "CHAVENFE")))
      erro({}, "dbedChave", "Digite uma chave válida");

    // Places, second pass: pick-up first, then delivery, each with its district and city.
    auto local2 = [&](const TTelaNF::TLocalNF& l, const std::string& cidade, const char* sufixo) {
      if (l.CPFCNPJ.empty())
        return;
      const std::string s = sufixo;
      auto falha = [&](const std::string& campo, const std::string& mensagem) {
        AbreEntrega();
        Tela.Foco = campo.empty() ? std::string() : campo + s;
        throw Exception(mensagem);
      };
      const std::string documento = SomenteNumeros(l.CPFCNPJ);
      if (documento.size() == 11 ? !ValidaCPF(documento) : !ValidaCNPJ(documento))
        falha("edCPFCNPJ", documento.size() == 11 ? "Digite uma CPF Válido" : "Digite uma CNPJ Válido");
      if (Length(l.Rua) < 3)
        falha("edRua", "Digite um Logradouro Válido");
      if (Length(l.Numero) < 1)
        falha("edNumero", "Digite um número válido");
      if (Length(l.Bairro) < 3)
        falha("edBairro", "Digite um bairro válido");
      if (cidade.empty())
        falha({}, "selecione uma cidade para retirada");
    };
    local2(t.LocalRetirada, t.CidadeRetirada, "Retirada");
    local2(t.LocalEntrega, t.CidadeEntrega, "Entrega");

    {
      db::Query& q = Conexao().KeptQuery("SELECT * FROM BUSCA_PESSOAS(:PARAM, 1) WHERE CODIGO = :CODIGO", Transacao());
      const db::TCloseOnExit fecha(q);
      q.ParamByName("PARAM").AsString(std::to_string(pessoa));
      q.ParamByName("CODIGO").AsInteger(pessoa);
      q.Open();
      if (q.Eof())
        throw Exception("Pessoa não existe!");
      if (tipo == T::tdSaida && UsuarioInt("MOSTRAAPENASMEUSCLIENTES") == 1 && pessoa > 0 &&
          m_ctx.IDFuncionario != Inteiro(nf, "IDVENDEDOR"))
        erro({}, "dblcVendedor", "Você pode vender apenas para clientes vinculados a você");
      if (ValorCampo(nf, "VALORTOTAL") > Currency(200000) && modelo == "65" && pessoa == 0)
        erro({}, "dbedPessoa", "Valor maior que o permitido para modelo 65!");
      if (!q.FieldByName("CONTRIBUINTEICMS").IsNull() && q.FieldByName("CONTRIBUINTEICMS").AsInteger() == 1 &&
          modelo == "65")
        erro({}, "dbedPessoa", "Contribuintes de ICMS devem ser emitidas em modelo 55!");
    }

    std::string estado;
    {
      db::Query& q = Conexao().KeptQuery("SELECT C.ESTADO, P.BLOQUEARVENDA FROM PESSOAS P INNER JOIN CIDADE C ON "
                                         "P.CIDADE = C.CODIGO WHERE P.CODIGO = :PARAM",
                                         Transacao());
      const db::TCloseOnExit fecha(q);
      q.ParamByName("PARAM").AsInteger(pessoa);
      q.Open();
      if (!q.Eof() && !q.FieldByName("ESTADO").IsNull())
        estado = Trim(q.FieldByName("ESTADO").AsString());
    }
    if (tipo == T::tdSaida) {
      if (ValorCampo(nf, "VALORSERVICO") > Currency() && (modelo == "55" || modelo == "65")) {
        if (Mostra(eMSG::MSG_CONF, "Não é possível emitir Nota Fiscal com Serviços para os Modelos 55/65.\r\nÉ preciso "
                                   "remover o Serviço ou selecionar outro Modelo. Deseja remover o Serviço?") == MsgSim) {
          Tela.Botoes["btnServicos"] = true;
          AbreServico();
        }
        resultado = false;
      }
      const int retirada = Inteiro(nf, "RETIRADA");
      if (estado == "EX") {
        if (retirada == 9) {
          if (Texto(nf, "UFDESEMBARQUE").empty()) {
            AbreExportacao();
            throw Exception("Selecione o estado de Embarque!");
          }
          if (Texto(nf, "LOCALDESEMBARQUE").empty()) {
            AbreExportacao();
            throw Exception("Preencha o campo de LOCAL DO EMBARQUE!");
          }
        } else if (retirada == 1) {
          Tela.UFDesembarque.clear();
          nf.FieldByName("UFDESEMBARQUE").AsString("");
          nf.FieldByName("LOCALDESEMBARQUE").AsString("");
        }
        if (Texto(nf, "LOCALENTREGA").empty() && retirada == 9) {
          AbreExportacao();
          throw Exception("Preencha o campo de Embarque ou de transposição de fronteira!");
        }
      }
    }

    if (t.LocacaoVisivel && DateOf(t.FimLocacao) < DateOf(t.IniLocacao))
      throw Exception("A data de locação inicial não pode ser maior que a data final!");

    if (tipo == T::tdSaida && !DAVAprovado && m_ctx.Telas.Debitos &&
        !m_ctx.Telas.Debitos(pessoa, Variavel.PRAZO, modelo, ValorCampo(nf, "VALORTOTAL")))
      resultado = false;
    if (ValorCampo(nf, "VALORPRAZO") > Currency()) {
      if (tipo == T::tdSaida && m_ctx.Telas.LimiteCliente &&
          !m_ctx.Telas.LimiteCliente(pessoa, ValorCampo(nf, "VALORPRAZO")))
        resultado = false;
      if (pessoa == 0 || pessoa == 1)
        erro({}, "dbedPessoa", "Este cliente está bloqueado para operações à prazo!");
    }
    if (Variavel.CC && (pessoa == 0 || pessoa == 1))
      erro({}, "dbedPessoa", "Este cliente está bloqueado para vendas em Conta Corrente!");

    // Items.
    {
      db::ClientDataSet& itens = d.cdsProdutosNF;
      const bool cfopVenda = PosicionaCFOP() && Inteiro(d.fdqCFOP, "FINALIDADE_NFE") == 1;
      bool perguntouDesconto = false;
      // Asked for every item of every document: the statements stay prepared on the connection.
      db::Query& q = Conexao().KeptQuery("SELECT P.DESCONTOMAXIMO, PP.ESTOQUE FROM PRODUTOS P INNER JOIN "
                                         "PRODUTO_ESTOQUE PP ON PP.IDPRODUTO = P.CODIGO WHERE P.CODIGO = :PARAM",
                                         Transacao());
      const db::TCloseOnExit fecha(q);
      for (itens.First(); itens.Active() && !itens.Eof(); itens.Next()) {
        const int produto = Inteiro(itens, "CODIGOPRODUTO");
        const std::string descricao = Texto(itens, "DESCRICAO");
        const Currency quantidade = ValorCampo(itens, "QUANTIDADE"), total = ValorCampo(itens, "VALORTOTAL");
        const Currency bruto = Duas(Currency::Multiply(quantidade, ValorCampo(itens, "VALORUNITARIO"), nfvalida::kPar));
        if (tipo == T::tdSaida) {
          q.Close();
          q.ParamByName("PARAM").AsInteger(produto);
          q.Open();
          if (!q.Eof()) {
            const Currency estoque = q.FieldByName("ESTOQUE").IsNull() ? Currency() : q.FieldByName("ESTOQUE").AsCurrency();
            const std::string item = "Produto: Num:" + Texto(itens, "IDORDEM") + " " + descricao;
            if (estoque - quantidade < Currency() && (modelo == "55" || modelo == "65")) {
              if (ConfigInt("PROD_BLOQUEIAESTOQUEFISCALZERO") == 1) {
                if (!libera(100, "Este usuário não pode liberar venda de produtos sem estoque",
                            item + " com estoque CONTÁBIL abaixo do permitido.")) {
                  LiberaTecladoMouse();
                  return false;
                }
              } else if (ConfigInt("PROD_AVISAESTOQUEFISCALABAIXO") == 1) {
                Mostra(eMSG::MSG_WAR, item + " com estoque CONTÁBIL insuficiente para esta venda");
              }
            }
            const Currency maximo =
                q.FieldByName("DESCONTOMAXIMO").IsNull() ? Currency() : q.FieldByName("DESCONTOMAXIMO").AsCurrency();
            const Currency permitido = Duas(nfvalida::Percentual(total, maximo));
            const Currency rateio = ValorCampo(itens, "DESCONTO_RATEIO");
            if (rateio > permitido) {
              const std::string texto = "Desconto acima do permitido no cadastro\r\nPRODUTO: " + std::to_string(produto) +
                                        " - " + descricao + "\r\nDesconto permitido: " +
                                        FormatCurr("#,##0.00", permitido) +
                                        " Desconto no rateio: " + FormatCurr("#,##0.00", rateio);
              if (!perguntouDesconto && PedeSenha) {
                perguntouDesconto = true;
                if (Mostra(eMSG::CONF_OTHER, "Você tem produtos com desconto acima do permitido, deseja liberar "
                                             "produto a produto?") != MsgSim) {
                  if (libera(19, {}, texto))
                    PedeSenha = false;
                  else
                    resultado = false;
                }
              }
              if (PedeSenha && !libera(19, {}, texto))
                resultado = false;
            }
          }
          if (cfopVenda && quantidade < Currency(10) && (bruto - total).Abs() > Currency(20) &&
              !libera(47, {}, "Problemas no cálculo do item: " + std::to_string(produto) + " - " + descricao)) {
            LiberaTecladoMouse();
            return false;
          }
          if (!DAVAprovado && m_ctx.Telas.EstoqueProduto &&
              !m_ctx.Telas.EstoqueProduto(produto, t.VendeNegativo ? Currency(-999999999) : quantidade, t.IniLocacao,
                                          t.FimLocacao, Fiscal))
            resultado = false;
        }
        if (Trim(Texto(itens, "CFOP")).empty()) {
          dbedPessoaChange("0");
          erro({}, "dbedPessoa", "Erro na tributação da pessoa!");
        }
      }
    }

    if (tipo == T::tdDevolucaoEntrada || tipo == T::tdDevolucaoSaida) {
      db::ClientDataSet& dev = d.cdsNFDev;
      bool falta = modelo == "55" && (!dev.Active() || dev.IsEmpty());
      for (dev.First(); !falta && dev.Active() && !dev.Eof(); dev.Next())
        falta = ValorCampo(dev, "DOCUMENTO") == Currency();
      if (falta)
        erro({}, "dbedPessoa", "Você não informou documento de origem da devolução!");
    }

    // Payment operations against the total and the discount and other values they allow.
    Currency somaOperacoes, descontoPermitido, outrosPermitido;
    {
      db::ClientDataSet& op = d.cdsOperacaoNF;
      db::Query& q = Conexao().KeptQuery("SELECT * FROM OPERACOES P WHERE P.CODIGO = :PARAM", Transacao());
      const db::TCloseOnExit fecha(q);
      for (op.First(); op.Active() && !op.Eof(); op.Next()) {
        const Currency valor = ValorCampo(op, "VALORTOTAL");
        somaOperacoes = somaOperacoes + valor;
        if (modelo == "65" && nfvalida::Um(Inteiro(op, "TIPOOP"), {7, 8}) && Texto(op, "AUTORIZACAO").empty()) {
          d.Esvazia(op, Conexao(), Transacao());
          throw Exception("Você mudou de modelo após inserir a operação de cartão, lance a forma de pagamento novamente");
        }
        q.Close();
        q.ParamByName("PARAM").AsInteger(Inteiro(op, "IDOPERACAO"));
        q.Open();
        auto coluna = [&q](const char* campo) {
          return q.Eof() || q.FieldByName(campo).IsNull() ? Currency() : q.FieldByName(campo).AsCurrency();
        };
        const Currency desconto = coluna("DESCONTOMAXIMO"), acrescimo = coluna("ACRESCIMOMAXIMO");
        descontoPermitido = descontoPermitido + (desconto > Currency()
                                                     ? nfvalida::Percentual(ValorCampo(nf, "VALORDESCONTO") + valor, desconto)
                                                     : valor);
        outrosPermitido = outrosPermitido + (acrescimo > Currency()
                                                 ? nfvalida::Percentual(valor - ValorCampo(nf, "VALOROUTROS"), acrescimo)
                                                 : valor);
      }
    }
    if (Duas(ValorCampo(nf, "VALORTOTAL")) - somaOperacoes > Currency::Parse("0,009") &&
        (Evento != TEvento::tAltera || ConfigInt("NF_OBRIGAOPERACAOQUANDOALTERA") == 1)) {
      AbreOperacao();
      throw Exception("Valor das operações não confere com o total do documento!");
    }
    if (tipo == T::tdSaida) {
      if (ValorCampo(nf, "VALORDESCONTO") > descontoPermitido && !DAVAprovado &&
          !libera(18, "Desconto maior que o permitido para as operações!", "Desconto superior ao permitido pela operação."))
        resultado = false;
      if (ValorCampo(nf, "VALOROUTROS") > outrosPermitido &&
          !libera(15, "Valor de outros maior que o permitido para as operações!", {}))
        resultado = false;
    }

    if (Variavel.OUTROS && ValorCampo(nf, "VALORENERGIA") == Currency()) {
      AbreOperacao();
      throw Exception("Preencha o valor do documento!");
    }
    if (Inteiro(nf, "DOCUMENTO") == 0)
      erro({}, "dbedDocumento", "Preencha o campo de DOCUMENTO!!");
    if (!Texto(nf, "PLACA").empty() && Texto(nf, "UFVEICULO").empty()) {
      AbreCarga();
      throw Exception("Você informou placa, mas não informou estado!");
    }
    if (Texto(nf, "PLACA").empty() && !Texto(nf, "UFVEICULO").empty()) {
      AbreCarga();
      throw Exception("Você informou estado, mas não informou placa!");
    }
    if ((tipo == T::tdSaida || tipo == T::tdDevolucaoSaida || tipo == T::tdDavSaida) &&
        Inteiro(nf, "IDVENDEDOR") <= 1 && ConfigInt("NFE_OBRIGAVENDEDOR") == 1)
      erro({}, "dblcVendedor", "É obrigatório informar um vendedor!");
    if (!(ConfigInt("NF_DOCUMENTOZERADO") != 0 && tipo == T::tdSaida) && ValorCampo(nf, "VALORTOTAL") == Currency()) {
      AbreProduto();
      throw Exception("Valor da Nota inválido");
    }

    // Instalments.
    const Currency prazo = ValorCampo(nf, "VALORPRAZO");
    if (prazo > Currency()) {
      db::ClientDataSet& parcelas = d.cdsFaturaNF;
      Currency ultima, soma;
      const TDateTime hoje = Date();
      for (parcelas.First(); parcelas.Active() && !parcelas.Eof(); parcelas.Next()) {
        const Currency valor = ValorCampo(parcelas, "VALOR");
        if (valor <= Currency())
          throw Exception("Você possui 1 ou mais parcelas com valores inválidos!");
        if (tipo == T::tdEntradaPropria || tipo == T::tdSaida || tipo == T::tdDevolucaoEntrada ||
            tipo == T::tdDevolucaoSaida) {
          const TDateTime vencimento = DateOf(Data(parcelas, "VENCIMENTO"));
          if (vencimento <= hoje && !libera(49, "Data de parcela inválida!", "Data de parcela inválida!"))
            throw Exception("Data de parcela inválida!");
          if (valor != ultima) {
            ultima = valor;
            if ((tipo == T::tdSaida || tipo == T::tdDevolucaoSaida) && m_ctx.Telas.ValorParcela &&
                !m_ctx.Telas.ValorParcela(pessoa, Inteiro(parcelas, "IDPLANOVENDA"), valor)) {
              LiberaTecladoMouse();
              return false;
            }
          }
          if (vencimento >= IncMonth(hoje, 360))
            throw Exception("A Data da parcela é inválida! O Vencimento é superior a 30 anos.");
        }
        soma = soma + valor;
      }
      if (Duas(prazo) != Duas(soma))
        throw Exception("Valor das parcelas não conferem com o total do documento");
    }

    // Card and term together: where cards make receivables, the card amounts are part of the term
    // value, so only a term part beyond them is a term sale.
    if (ConfigInt("FIN_CARTAOGERADUPLICATA") == 1) {
      const Currency cartoes = ValorCampo(nf, "VALORCDEBITO") + ValorCampo(nf, "VALORCCREDITO");
      if (cartoes > Currency() && prazo - cartoes > Currency())
        throw Exception("Esse tipo de empresa você não pode utilizar a prazo e cartão na mesma venda");
    }
  } catch (const std::exception& e) {
    LiberaTecladoMouse();
    Mostra(eMSG::ERR_OTHER, "Erro na validação dos dados do documento", "DOCUMENTOS", e.what());
    return false;
  }
  LiberaTecladoMouse();
  return resultado;
}

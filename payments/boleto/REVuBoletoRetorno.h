#pragma once
// What a bank's boleto web service answers to one call (registration, change, write-off, query,
// ticket or PIX operation): plain data with owned parts, copied with Assign. Each title owns one
// reply (its RetornoWeb) and the boleto component owns a list of replies for a query.

#include "payments/boleto/REVuBoletoTipos.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <string>

// Header data of a call. Agencia and ContaCorrente keep their value when an empty one is given.
class TREVuBoletoHeader {
public:
    std::string Versao;
    std::string Autenticacao;
    std::string Usuario_Servico;
    std::string Usuario;
    TOperacao Operacao = TOperacao::tpInclui;
    int Indice = 0;
    std::string Sistema_Origem;
    std::string Id_Origem;
    TDateTime Data_Hora;
    std::string Id_Processo;
    std::string CNPJCPF_Beneficiario;

    const std::string& Agencia() const noexcept { return m_agencia; }
    // Stores `value` only when it is not empty and differs from the current one.
    void SetAgencia(const std::string& value);
    const std::string& ContaCorrente() const noexcept { return m_contaCorrente; }
    // Stores `value` only when it is not empty and differs from the current one.
    void SetContaCorrente(const std::string& value);

    // Copies every field of `source`; Agencia and ContaCorrente through their guarded setters.
    void Assign(const TREVuBoletoHeader& source);

private:
    std::string m_agencia;
    std::string m_contaCorrente;
};

// Business control data of the reply.
class TREVuBoletoControleNegocial {
public:
    std::string OriRetorno;
    std::string CodRetorno;
    std::string NSU;
    std::string Retorno;
    // Copies every field of `source`.
    void Assign(const TREVuBoletoControleNegocial& source) { *this = source; }
};

// Receipt of the call.
class TREVuBoletoComprovante {
public:
    std::string Hora;
    TDateTime Data;
    // Copies every field of `source`.
    void Assign(const TREVuBoletoComprovante& source) { *this = source; }
};

// Identification of the boleto the service returns.
class TREVuBoletoIDBoleto {
public:
    std::string CodBarras;
    std::string LinhaDig;
    std::string NossoNum;
    std::string URL;
    std::string IDBoleto;
    std::string URLPDF;
    // Copies every field of `source`.
    void Assign(const TREVuBoletoIDBoleto& source) { *this = source; }
};

// One rejection: the field the service refused, its message, the refused value, the error code,
// the version and the occurrence.
class TREVuBoletoRejeicao {
public:
    std::string Campo;
    std::string Mensagem;
    std::string Valor;
    std::string Codigo;
    std::string Versao;
    std::string Ocorrencia;
    // Copies every field of `source`.
    void Assign(const TREVuBoletoRejeicao& source) { *this = source; }
};

// The payer as returned.
class TREVuBoletoSacadoRet {
public:
    TREVuPessoa Pessoa = TREVuPessoa::pFisica;
    std::string NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
    // Copies every field of `source`.
    void Assign(const TREVuBoletoSacadoRet& source) { *this = source; }
};

// The guarantor as returned.
class TREVuBoletoSacadoAvalistaRet {
public:
    TREVuPessoa Pessoa = TREVuPessoa::pFisica;
    std::string NomeAvalista;
    std::string CNPJCPF;
    // Copies every field of `source`.
    void Assign(const TREVuBoletoSacadoAvalistaRet& source) { *this = source; }
};

// The title as the bank returns it; a field named like a title's field has that field's meaning.
// ValorTarifa and ValorAtual are the bank's own figures (not money the program adds up).
class TREVuBoletoTituloRet {
public:
    std::string CodBarras, LinhaDig, URL;
    std::string Instrucao1, Instrucao2, Instrucao3;
    int Parcela = 0;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;
    std::string SeuNumero;
    TREVuTipoDiasIntrucao TipoDiasProtesto = TREVuTipoDiasIntrucao::diCorridos;
    double ValorTarifa = 0;
    TDateTime Vencimento, DataDocumento;
    std::string NumeroDocumento, EspecieDoc;
    TREVuAceiteTitulo Aceite = TREVuAceiteTitulo::atSim;
    TDateTime DataProcessamento;
    std::string NossoNumero, UsoBanco, Carteira, EspecieMod;
    Currency ValorDocumento;
    TStringList Mensagem, Informativo, Instrucoes;
    TREVuBoletoSacadoRet Sacado;
    TREVuBoletoSacadoAvalistaRet SacadoAvalista;
    TDateTime DataCredito, DataAbatimento, DataDesconto, DataDesconto2, DataDesconto3, DataMoraJuros,
        DataMulta, DataProtesto;
    int DiasDeProtesto = 0;
    TDateTime DataBaixa;
    std::string HoraBaixa;
    TDateTime DataLimitePagto;
    Currency ValorDespesaCobranca, ValorAbatimento, valorAbatimentoTituloCobranca, ValorDesconto,
        ValorDesconto2, ValorDesconto3, ValorMoraJuros, ValorMulta, ValorIOF, ValorOutrasDespesas,
        ValorOutrosCreditos, ValorRecebido;
    std::string CodigoMora;
    TREVuCarteiraEnvio CarteiraEnvio = TREVuCarteiraEnvio::tceCedente;
    TREVuCodigoNegativacao CodigoNegativacao = TREVuCodigoNegativacao::cnNenhum;
    TREVuCodigoDesconto CodigoDesconto = TREVuCodigoDesconto::cdSemDesconto;
    TREVuCodigoJuros CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    TREVuCodigoMulta CodigoMulta = TREVuCodigoMulta::cmValorFixo;
    Currency ValorPago;
    TREVuCaracTitulo CaracTitulo = TREVuCaracTitulo::tcSimples;
    TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0;
    int QtdeParcelas = 0;
    Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    int Modalidade = 0;
    std::string CodigoCliente;
    TDateTime DataRegistro;
    double ValorAtual = 0;
    std::string Contrato, CodigoEstadoTituloCobranca, EstadoTituloCobranca;
    TDateTime DataMovimento;
    std::string EMV, UrlPix, TxId;
    std::string CodigoOcorrenciaCartorio, CodigoCanalTituloCobranca, NossoNumeroCorrespondente;
    TREVuResponEmissao ResponsavelPelaEmissao = TREVuResponEmissao::tbCliEmite;
    int LiquidadoBanco = 0;

    // Copies every field of `source`, the three line lists by their text (the lines are replaced).
    void Assign(const TREVuBoletoTituloRet& source);
};

// The data of a reply.
class TREVuBoletoDadosRet {
public:
    TREVuBoletoControleNegocial ControleNegocial;
    TREVuBoletoComprovante Comprovante;
    std::string Excecao;
    TREVuBoletoIDBoleto IDBoleto;
    TREVuBoletoTituloRet TituloRet;
    // Copies Excecao and each owned record through its own Assign.
    void Assign(const TREVuBoletoDadosRet& source);
};

// The rejections of a reply, owned.
using TREVuBoletoListaRejeicao = TREVuObjectList<TREVuBoletoRejeicao>;

// One reply of a bank's web service.
class TREVuBoletoRetornoWS {
public:
    TREVuBoletoHeader Header;
    std::string CodRetorno;
    std::string OriRetorno;
    std::string MsgRetorno;
    TREVuBoletoDadosRet DadosRet;
    int HTTPResultCode = 0;
    std::string JSON;
    std::string JSONEnvio;
    bool indicadorContinuidade = false;
    int proximoIndice = 0;

    TREVuBoletoRetornoWS() = default;
    TREVuBoletoRetornoWS(const TREVuBoletoRetornoWS&) = delete;
    TREVuBoletoRetornoWS& operator=(const TREVuBoletoRetornoWS&) = delete;

    // The rejections the service reported (owned by the reply).
    TREVuBoletoListaRejeicao& ListaRejeicao() noexcept { return m_listaRejeicao; }
    const TREVuBoletoListaRejeicao& ListaRejeicao() const noexcept { return m_listaRejeicao; }
    // Appends a new empty rejection and returns it (owned by the reply).
    TREVuBoletoRejeicao& CriarRejeicaoLista();
    // Copies the codes, messages, raw texts (the request sent too) and page data of `source`, its
    // Header and DadosRet, and appends a copy of each of its rejections after those already here.
    void Assign(const TREVuBoletoRetornoWS& source);

private:
    TREVuBoletoListaRejeicao m_listaRejeicao;
};

// The replies of a query that returns many titles, owned.
using TListaREVuBoletoRetornoWS = TREVuObjectList<TREVuBoletoRetornoWS>;

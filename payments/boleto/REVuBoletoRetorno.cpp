#include "payments/boleto/REVuBoletoRetorno.h"

void TREVuBoletoHeader::SetAgencia(const std::string& value) {
    if (!value.empty() && value != m_agencia) m_agencia = value;
}

void TREVuBoletoHeader::SetContaCorrente(const std::string& value) {
    if (!value.empty() && value != m_contaCorrente) m_contaCorrente = value;
}

void TREVuBoletoHeader::Assign(const TREVuBoletoHeader& source) {
    if (&source == this) return;
    const std::string agencia = m_agencia;
    const std::string conta = m_contaCorrente;
    *this = source;
    m_agencia = agencia;
    m_contaCorrente = conta;
    SetAgencia(source.m_agencia);
    SetContaCorrente(source.m_contaCorrente);
}

void TREVuBoletoTituloRet::Assign(const TREVuBoletoTituloRet& source) {
    if (&source == this) return;
    // TStringList copies as a whole, which is what "take the source's text" asks.
    *this = source;
}

void TREVuBoletoDadosRet::Assign(const TREVuBoletoDadosRet& source) {
    if (&source == this) return;
    Excecao = source.Excecao;
    ControleNegocial.Assign(source.ControleNegocial);
    Comprovante.Assign(source.Comprovante);
    IDBoleto.Assign(source.IDBoleto);
    TituloRet.Assign(source.TituloRet);
}

TREVuBoletoRejeicao& TREVuBoletoRetornoWS::CriarRejeicaoLista() {
    const int i = m_listaRejeicao.Add(std::make_unique<TREVuBoletoRejeicao>());
    return m_listaRejeicao.Objects(i);
}

void TREVuBoletoRetornoWS::Assign(const TREVuBoletoRetornoWS& source) {
    if (&source == this) return;
    CodRetorno = source.CodRetorno;
    OriRetorno = source.OriRetorno;
    MsgRetorno = source.MsgRetorno;
    HTTPResultCode = source.HTTPResultCode;
    JSON = source.JSON;
    JSONEnvio = source.JSONEnvio;
    indicadorContinuidade = source.indicadorContinuidade;
    proximoIndice = source.proximoIndice;
    Header.Assign(source.Header);
    DadosRet.Assign(source.DadosRet);
    for (int i = 0; i < source.m_listaRejeicao.Count(); ++i)
        CriarRejeicaoLista().Assign(source.m_listaRejeicao.Objects(i));
}

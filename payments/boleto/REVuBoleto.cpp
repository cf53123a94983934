#include "REVuBoleto.h"

#include "layouts/REVuBanco.h"
#include "layouts/REVuBancoClass.h"
#include "print/REVuBoletoFCClass.h"

TREVuBoleto::TREVuBoleto()
    : m_banco(std::make_unique<TREVuBanco>(*this)), m_cedente(std::make_unique<TREVuCedente>(*this)) {}

TREVuBoleto::~TREVuBoleto() {
    SetREVuBoletoFC(nullptr);
    // Titles refer to the selector and the beneficiary: they go first.
    m_listadeBoletos.Clear();
}

TREVuTitulo& TREVuBoleto::CriarTituloNaLista() {
    const int i = m_listadeBoletos.Add(std::make_unique<TREVuTitulo>(*this));
    return m_listadeBoletos.Objects(i);
}

void TREVuBoleto::SetREVuBoletoFC(TREVuBoletoFCClass* fc) {
    if (fc == m_boletoFC) return;
    TREVuBoletoFCClass* antigo = m_boletoFC;
    m_boletoFC = fc;
    if (antigo && antigo->m_boleto == this) antigo->m_boleto = nullptr;
    if (fc) {
        if (fc->m_boleto && fc->m_boleto != this) fc->m_boleto->m_boletoFC = nullptr;
        fc->m_boleto = this;
    }
}

void TREVuBoleto::EhObrigatorioAgencia() { m_banco->BancoClass().EhObrigatorioAgencia(); }
void TREVuBoleto::EhObrigatorioAgenciaDV() { m_banco->BancoClass().EhObrigatorioAgenciaDV(); }
void TREVuBoleto::EhObrigatorioConta() { m_banco->BancoClass().EhObrigatorioConta(); }
void TREVuBoleto::EhObrigatorioContaDV() { m_banco->BancoClass().EhObrigatorioContaDV(); }
void TREVuBoleto::EhObrigatorioNomeBeneficiario() { m_banco->BancoClass().EhObrigatorioNomeBeneficiario(); }
void TREVuBoleto::NaoPermiteFiltroWSNenhum() { m_banco->BancoClass().NaoPermiteFiltroWSNenhum(); }

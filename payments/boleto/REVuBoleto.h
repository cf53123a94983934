#pragma once
// The boleto component: the beneficiary, the titles and the bank selector that the receivables
// routines fill and that the bank layouts compute on. Remittance writing, return reading,
// printing and the web services act on it.

#include "REVuBoletoCedente.h"
#include "REVuBoletoConfiguracoes.h"
#include "REVuBoletoOcorrencia.h"
#include "REVuBoletoRetorno.h"
#include "REVuBoletoTipos.h"
#include "REVuBoletoTitulo.h"

#include "platform/rtl/DateTime.h"

#include <functional>
#include <memory>
#include <string>

class TREVuBanco;
class TREVuBoletoFCClass;

// The titles of a component, owned.
using TListadeBoletos = TREVuObjectList<TREVuTitulo>;

class TREVuBoleto {
public:
    // An empty component: no titles, the base bank layout (cobNenhum), an empty beneficiary,
    // CNAB 400, standard messages on.
    TREVuBoleto();
    TREVuBoleto(const TREVuBoleto&) = delete;
    TREVuBoleto& operator=(const TREVuBoleto&) = delete;
    // Frees the titles, the beneficiary, the selector and the replies; unlinks the print component.
    ~TREVuBoleto();

    std::string DirArqRemessa;   // folder of remittance files (a path of the settings)
    std::string DirArqRetorno;   // folder of return files
    TREVuLayoutRemessa LayoutRemessa = TREVuLayoutRemessa::c400;
    bool ImprimirMensagemPadrao = true;
    std::string NomeArqRemessa;  // file name of the next remittance; "" lets the layout choose
    std::string NomeArqRetorno;
    int NumeroArquivo = 0;
    TDateTime DataArquivo;
    TDateTime DataCreditoLanc;
    bool LeCedenteRetorno = false;
    bool Homologacao = false;
    bool RemoveAcentosArqRemessa = false;
    bool LerNossoNumeroCompleto = false;
    std::string PrefixArqRemessa;
    std::string KeySoftwareHouse;
    TConfiguracoes Configuracoes;
    // Called by the selector, with itself, after the bank changed.
    std::function<void(TREVuBanco&)> OnQuandoAlterarBanco;

    // The bank selector (owned).
    TREVuBanco& Banco() const noexcept { return *m_banco; }
    // The beneficiary (owned).
    TREVuCedente& Cedente() const noexcept { return *m_cedente; }
    // The titles (owned).
    TListadeBoletos& ListadeBoletos() noexcept { return m_listadeBoletos; }
    const TListadeBoletos& ListadeBoletos() const noexcept { return m_listadeBoletos; }
    // The replies of a web-service query (owned).
    TListaREVuBoletoRetornoWS& ListaConsultaRetornoWeb() noexcept { return m_listaConsultaRetornoWeb; }

    // Appends a new title to ListadeBoletos and returns it (owned by the list).
    TREVuTitulo& CriarTituloNaLista();

    // The linked print component, or nullptr.
    TREVuBoletoFCClass* REVuBoletoFC() const noexcept { return m_boletoFC; }
    // Links `fc` (nullptr unlinks) on both sides; a component `fc` was linked to loses it.
    void SetREVuBoletoFC(TREVuBoletoFCClass* fc);

    // The remittance occurrences with their generic descriptions (91, in ordinal order).
    TREVuOcorrenciasRemessa GetOcorrenciasRemessa() const { return ::GetOcorrenciasRemessa(); }
    // The return occurrences with their generic descriptions (254, in ordinal order).
    TREVuOcorrenciasRetorno GetOcorrenciasRetorno() const { return ::GetOcorrenciasRetorno(); }

    // The selected layout's mandatory-data checks; each throws EREVuBoleto naming what is missing.
    void EhObrigatorioAgencia();
    void EhObrigatorioAgenciaDV();
    void EhObrigatorioConta();
    void EhObrigatorioContaDV();
    void EhObrigatorioNomeBeneficiario();
    void NaoPermiteFiltroWSNenhum();

private:
    TListadeBoletos m_listadeBoletos;
    TListaREVuBoletoRetornoWS m_listaConsultaRetornoWeb;
    std::unique_ptr<TREVuBanco> m_banco;
    std::unique_ptr<TREVuCedente> m_cedente;
    TREVuBoletoFCClass* m_boletoFC = nullptr;
};

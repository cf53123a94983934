#pragma once
// The web-service settings the boleto component keeps: environment, operation and the query
// filter. Certificates, log settings and the sending engine are added with the web services.

#include "payments/boleto/REVuBoletoTipos.h"

#include "platform/rtl/DateTime.h"

#include <string>

// A date range of a query (0 = open end).
class TREVuDataPeriodo {
public:
    TDateTime DataInicio;
    TDateTime DataFinal;
};

// The filter of a web-service query that returns many titles.
class TREVuBoletoWSFiltroConsulta {
public:
    int contaCaucao = 0;
    std::string cnpjCpfPagador;
    TREVuDataPeriodo dataVencimento;
    TREVuDataPeriodo dataRegistro;
    TREVuDataPeriodo dataMovimento;
    TREVuIndicadorSituacaoBoleto indicadorSituacao = TREVuIndicadorSituacaoBoleto::isbNenhum;
    int codigoEstadoTituloCobranca = 0;
    TREVuIndicadorBoletoVencido boletoVencido = TREVuIndicadorBoletoVencido::ibvNenhum;
    double indiceContinuidade = 0;
    int modalidadeCobranca = 0;
    int carteira = 0;
    int carteiraVariacao = 0;
    int NumeroProtocolo = 0;
    std::string Identificador;

    // Resets every field to zero, empty, isbNenhum or ibvNenhum, the three ranges to 0.
    void Clear() { *this = TREVuBoletoWSFiltroConsulta(); }
};

// The connection settings of the bank's web service.
class TREVuWebService {
public:
    TTipoAmbienteWS Ambiente = TTipoAmbienteWS::tawsHomologacao;
    TOperacao Operacao = TOperacao::tpInclui;
    std::string VersaoDF = "1.2";
    TREVuBoletoWSFiltroConsulta Filtro;
};

// The settings container of the boleto component.
class TConfiguracoes {
public:
    TREVuWebService WebService;
};

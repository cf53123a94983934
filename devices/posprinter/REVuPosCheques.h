#pragma once
// Where each field of a cheque goes, per bank: the layouts of "REVuPosCheque.ini" beside the
// program, or the built-in ones.

#include <memory>
#include <string>
#include <vector>

struct TREVuPonto {
    int X = 0;
    int Y = 0;
    bool operator==(const TREVuPonto&) const = default;
};

// One bank's layout; points are in the file's units, measured from the cheque's right and bottom
// edges.
struct TREVuPosCheque {
    int CodBanco = 0;
    std::string Nome;
    TREVuPonto Valor, Extenso, Favorecido, Cidade, Dia, Mes, Ano, Complemento;
};

// The owning list of bank layouts. Loaded on the first lookup and again after FileName changes.
class TREVuPosCheques {
public:
    // FileName empty: the program's folder + "REVuPosCheque.ini".
    explicit TREVuPosCheques(std::string AFileName = {});

    // Clears, then reads FileName when it exists, else the built-in resource ResourceName.
    // Throws Exception "Erro ao carregar Posições de Cheques" when neither can be read. A
    // BancoPadrao without a layout becomes the first layout's bank; with no layouts at all a
    // layout "PADRAO" of bank 0 is put first.
    void Load();
    // The first layout of the bank; without one and with UsaPadraoSeNaoAchar, BancoPadrao's; else
    // null. Loads first when needed. The list keeps ownership.
    TREVuPosCheque* FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar);
    // No layouts, Dimensao 154,93, BancoPadrao 0.
    void Clear();

    const std::string& FileName() const noexcept { return m_fileName; }
    // The same name does nothing; a non-empty name of a missing file throws Exception
    // "Arquivo: %s não encontrado"; otherwise stores it and reloads on next use.
    void SetFileName(const std::string& AValue);
    std::string ResourceName = "REVuPosCheque";
    TREVuPonto Dimensao{154, 93};
    int BancoPadrao = 0;
    bool Carregado() const noexcept { return m_carregado; }

    int Count() const noexcept { return static_cast<int>(m_itens.size()); }
    TREVuPosCheque& operator[](int i) { return *m_itens.at(static_cast<size_t>(i)); }
    // Appends a layout and returns it.
    TREVuPosCheque& Add(TREVuPosCheque ACheque);

private:
    void LerTexto(const std::string& ATexto);

    std::string m_fileName;
    bool m_carregado = false;
    std::vector<std::unique_ptr<TREVuPosCheque>> m_itens;
};

// "X,Y" as a point: split at the first comma, each side an integer or 0; no comma: X only.
TREVuPonto StrToPonto(const std::string& AValue);

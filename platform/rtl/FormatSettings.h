#pragma once

#include <array>
#include <string>

// The separators and names used to write and read numbers and dates. Passed explicitly to every
// formatting and parsing call; the program never changes a process-wide locale.
struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string CurrencyString = "R$";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    // Index 0 is January / Sunday.
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                            "quinta-feira", "sexta-feira", "sábado"};

    // The program's settings: "," decimal, "." thousands, dd/mm/yyyy, Portuguese names.
    static const TFormatSettings& PtBR();
    // "." decimal, "," thousands, yyyy-mm-dd, English names: for files and protocols.
    static const TFormatSettings& Invariant();
};
